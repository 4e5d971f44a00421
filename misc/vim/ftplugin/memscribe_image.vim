" memscribe's memory images: `:make` checks the image with memscribe-dump
" --check (compiler/memscribe_image.vim).
if exists("b:did_ftplugin")
    finish
endif
let b:did_ftplugin = 1

compiler memscribe_image
let b:undo_ftplugin = "setlocal makeprg< errorformat<"
