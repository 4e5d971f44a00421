" memscribe's stimulus scripts: comments after # or ;, and `:make` checks the
" script with memscribe-lint (compiler/memscribe.vim).
if exists("b:did_ftplugin")
    finish
endif
let b:did_ftplugin = 1

setlocal comments=:#,:; commentstring=#\ %s
compiler memscribe
let b:undo_ftplugin = "setlocal comments< commentstring< makeprg< errorformat<"
