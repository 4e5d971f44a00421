" Vim syntax for memscribe's stimulus scripts (memscribe-script(5)): one
" command a line, its keyword first, then numbers; a piece that starts with
" # or ; begins a comment.
if exists("b:current_syntax")
    finish
endif

" A piece is what lies between white space: tab, LF, VT, FF, CR and space.
" Any first piece but a keyword gives no word (memscribe-lint:
" unknown-command), a comment mark inside it included; the keywords, defined
" later, win where both match.
syntax match memscribeUnknownCommand /^[ \t\x0b\x0c\r]*\zs[^ \t\x0b\x0c\r#;][^ \t\x0b\x0c\r]*/
syntax match memscribeCommand /^[ \t\x0b\x0c\r]*\zs\(wal\|ral\|wfi\|slp\)\ze\([ \t\x0b\x0c\r]\|$\)/
syntax match memscribeNumber /[ \t\x0b\x0c\r]\zs[-+]\=\(0[xX]\x\+\|\d\+\)\ze\([ \t\x0b\x0c\r]\|$\)/
syntax match memscribeComment /\(^\|[ \t\x0b\x0c\r]\)\zs[#;].*$/ contains=memscribeLintMalformed,memscribeLintDirective,@Spell
" What the lint takes for a suppression, spelt right or not: memscribe-lint
" in any case, its colon or none, disable in any case, blanks or none around
" =, and a list that may be empty (memscribe-lint: malformed-suppression).
" Spelt right, defined later so that it wins: the lower-case directive, its
" colon, blanks or tabs, disable= and a list to the first blank after no comma.
syntax match memscribeLintMalformed /\cmemscribe-lint:\=[ \t\x0b\x0c\r]*disable[ \t\x0b\x0c\r]*=\%([ \t\x0b\x0c\r]*[^ \t\x0b\x0c\r,]\+\%(,[ \t\x0b\x0c\r]*[^ \t\x0b\x0c\r,]\+\)*,\=\)\=/ contained
syntax match memscribeLintDirective /\Cmemscribe-lint:[ \t]*disable=[^ \t\x0b\x0c\r]\%([^ \t\x0b\x0c\r,]\|,[ \t\x0b\x0c\r]*\)*/ contained

highlight default link memscribeCommand Statement
highlight default link memscribeUnknownCommand Error
highlight default link memscribeNumber Number
highlight default link memscribeComment Comment
highlight default link memscribeLintDirective PreProc
highlight default link memscribeLintMalformed Error

let b:current_syntax = "memscribe"
