" Vim syntax for memscribe's stimulus scripts (memscribe-script(5)): one
" command a line, its keyword first, then numbers; a piece that starts with
" # or ; begins a comment.
if exists("b:current_syntax")
    finish
endif

" A piece is what lies between white space: tab, LF, VT, FF, CR and space.
" Any first piece but a keyword gives no word (memscribe-lint:
" unknown-command); the keywords, defined later, win where both match.
syntax match memscribeUnknownCommand /^[ \t\x0b\x0c\r]*\zs[^ \t\x0b\x0c\r#;]\+/
syntax match memscribeCommand /^[ \t\x0b\x0c\r]*\zs\(wal\|ral\|wfi\|slp\)\ze\([ \t\x0b\x0c\r]\|$\)/
syntax match memscribeNumber /[ \t\x0b\x0c\r]\zs[-+]\=\(0[xX]\x\+\|\d\+\)\ze\([ \t\x0b\x0c\r]\|$\)/
syntax match memscribeComment /\(^\|[ \t\x0b\x0c\r]\)\zs[#;].*$/ contains=memscribeLintDirective,@Spell
syntax match memscribeLintDirective /memscribe-lint:\s*disable=[a-z,-]*/ contained

highlight default link memscribeCommand Statement
highlight default link memscribeUnknownCommand Error
highlight default link memscribeNumber Number
highlight default link memscribeComment Comment
highlight default link memscribeLintDirective PreProc

let b:current_syntax = "memscribe"
