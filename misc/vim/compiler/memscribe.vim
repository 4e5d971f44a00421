" Vim compiler for memscribe's stimulus scripts: `:make` runs memscribe-lint
" on the current file and fills the quickfix list with its findings.
if exists("current_compiler")
    finish
endif
let current_compiler = "memscribe"

" After --, a file whose name starts with '-' is a file, not an option.
CompilerSet makeprg=memscribe-lint\ --format=gcc\ --\ %:S
" FILE:LINE:COL: SEVERITY: MESSAGE [CODE], SEVERITY error, warning or note;
" the program's own messages (a wrong option, a file it cannot read) are kept
" as lines of their own, so that a run that failed shows why.
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m,%f:%l:%c:\ %tote:\ %m,%+Gmemscribe-lint:\ %.%#,%-G%.%#
