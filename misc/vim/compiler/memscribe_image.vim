" Vim compiler for memscribe's memory images: `:make` runs memscribe-dump
" --check on the current file, whose findings have the lint's form.
if exists("current_compiler")
    finish
endif
let current_compiler = "memscribe_image"

CompilerSet makeprg=memscribe-dump\ --check\ %:S
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m,%f:%l:%c:\ %tote:\ %m,%-G%.%#
