" Vim compiler for memscribe's stimulus scripts: `:make` runs memscribe-lint
" on the current file and fills the quickfix list with its findings.
if exists("current_compiler")
    finish
endif
let current_compiler = "memscribe"

CompilerSet makeprg=memscribe-lint\ --format=gcc\ %:S
" FILE:LINE:COL: SEVERITY: MESSAGE [CODE], SEVERITY error, warning or note.
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m,%f:%l:%c:\ %tote:\ %m,%-G%.%#
