" memscribe's stimulus scripts, and the memory images it writes. Vim's own
" table takes *.stm for HTML, so the filetype is set, not only offered.
autocmd BufNewFile,BufRead *.stm set filetype=memscribe
" An image is 40 binary digits a line; other *.mem files are left alone.
autocmd BufRead *.mem if getline(1) =~# '^[01]\{40}\r\=$' | set filetype=memscribe_image | endif
