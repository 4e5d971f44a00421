" Vim syntax for memscribe's memory images (memscribe-image(5)): one 40-bit
" word a line as 40 binary digits. The low 8 bits of a command word are its
" opcode; a line of any other shape is shown as an error.
if exists("b:current_syntax")
    finish
endif

syntax match memscribeImageError /^.*$/
syntax match memscribeImageWord /^[01]\{32}\ze[01]\{8}\r\=$/ nextgroup=memscribeImageOpcode
syntax match memscribeImageOpcode /[01]\{8}\ze\r\=$/ contained
syntax match memscribeImageEnd /^0\{40}\r\=$/

highlight default link memscribeImageError Error
highlight default link memscribeImageOpcode Identifier
highlight default link memscribeImageEnd Comment

let b:current_syntax = "memscribe_image"
