" Vim compiler for memscribe's memory images: `:make` runs memscribe-dump
" --check on the current file, whose findings have the lint's form.
if exists("current_compiler")
    finish
endif
let current_compiler = "memscribe_image"

" After --, a file whose name starts with '-' is a file, not an option.
CompilerSet makeprg=memscribe-dump\ --check\ --\ %:S
" The lint's forms, and the program's own messages as lines of their own.
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m,%f:%l:%c:\ %tote:\ %m,%+Gmemscribe-dump:\ %.%#,%-G%.%#
