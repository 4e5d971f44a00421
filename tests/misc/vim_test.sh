#!/usr/bin/env bash
# The Vim files of misc/vim, in a Vim without any setup of its own but
# misc/vim on its runtimepath: an example script gets the filetype memscribe
# and the syntax groups of a keyword, a number and a comment; an image gets
# memscribe_image and another *.mem file neither; `:make` fills the quickfix
# list from a script with a slip (memscribe-lint) and from a broken image
# (memscribe-dump --check), also when their names start with '-', and shows
# the lint's own message about a script it cannot read; with the built
# programs first on PATH.
#   vim_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where Vim is not installed.
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3

command -v vim >/dev/null || { echo "skipped: vim is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"
export PATH="$program_dir:$PATH"

cp "$source_dir/examples/stimuli.stm" "$source_dir/examples/stimuli.mem" .
printf 'wal 0x10 0xA5\nWal 0x14 2\n' >slip.stm
printf '0000000000000000000000000001000000000001\n00000\n' >broken.mem
cp slip.stm ./-x.stm
cp broken.mem ./-x.mem
printf 'not an image\n' >other.mem
# Suppressions spelt right and not: the syntax marks each as the lint reads it.
cat >suppressions.stm <<'STM'
slp 1 # memscribe-lint: disable=octal
slp 1 # MEMSCRIBE-LINT: disable=octal
slp 1 # memscribe-lint disable=octal
slp 1 # memscribe-lint: disable = octal
slp 1 # memscribe-lint: Disable=octal
slp 1 # memscribe-lint: disable=
slp 1 ;memscribe-lint:disable=octal, surplus-argument
slp 1 # why; memscribe-lint:	disable=octal
STM
cat >check.vim <<'VIM'
let s:out = []
function s:ShowQuickfix()
    for l:entry in getqflist()
        if l:entry.bufnr == 0 && l:entry.text =~# '^memscribe-'
            " A line of the program's own, of no file.
            call add(s:out, 'message: ' . l:entry.text)
        elseif l:entry.valid
            call add(s:out, printf('%s:%d:%d: %s: %s', bufname(l:entry.bufnr), l:entry.lnum, l:entry.col, l:entry.type, l:entry.text))
        endif
    endfor
endfunction
edit stimuli.stm
" '; example script' and 'wal 0x10 0xA5'
call add(s:out, &filetype)
call add(s:out, synIDattr(synID(2, 1, 1), 'name') . ' ' . synIDattr(synID(2, 5, 1), 'name') . ' ' . synIDattr(synID(1, 1, 1), 'name'))
edit stimuli.mem
call add(s:out, &filetype)
edit other.mem
call add(s:out, 'other: ' . &filetype)
edit slip.stm
silent make
call s:ShowQuickfix()
edit broken.mem
silent make
call s:ShowQuickfix()
edit -x.stm
silent make
call s:ShowQuickfix()
edit -x.mem
silent make
call s:ShowQuickfix()
" A script not yet written, which the lint cannot open.
edit unwritten.stm
silent make
call s:ShowQuickfix()
edit suppressions.stm
let s:marks = []
for s:line in range(1, line('$'))
    let s:column = match(getline(s:line), '\cmemscribe-lint') + 1
    call add(s:marks, s:line . ' ' . synIDattr(synID(s:line, s:column, 1), 'name'))
endfor
call writefile(s:marks, 'marks')
call writefile(s:out, 'result')
qall!
VIM
vim -u NONE -i NONE -N -es --cmd "set runtimepath^=$source_dir/misc/vim" \
    -c 'filetype plugin on' -c 'syntax on' -c 'source check.vim' </dev/null >/dev/null 2>&1 || true
[[ -f result ]] || { echo "vim wrote no result"; exit 1; }

expected="memscribe
memscribeCommand memscribeNumber memscribeComment
memscribe_image
other: 
slip.stm:2:1: w: unknown command: 'Wal' gives no word (keywords are lower case); did you mean 'wal'? [unknown-command]"
slip="2:1: w: unknown command: 'Wal' gives no word (keywords are lower case); did you mean 'wal'? [unknown-command]"
expected="memscribe
memscribe_image
other: 
slip.stm:$slip
-x.stm:$slip
message: memscribe-lint: cannot open 'unwritten.stm': No such file or directory"
got=$(cat result)
# The syntax groups are held by the test of the syntax file; an image's
# too-short finding is told in the decoder's words, matched here loosely.
if [[ "$(grep -v '^memscribe[A-Z]\|^broken\|^-x\.mem' result)" != "$expected" ]] ||
    [[ "$(sed -n 2p result)" != "memscribeCommand memscribeNumber memscribeComment" ]] ||
    ! grep -qE '^broken\.mem:2:[0-9]+: e: .*\[too-short\]$' result ||
    ! grep -qE '^-x\.mem:2:[0-9]+: e: .*\[too-short\]$' result; then
    echo "vim gave:"
    echo "$got"
    echo "expected, besides the syntax groups and the too-short findings of broken.mem and -x.mem:"
    echo "$expected"
    exit 1
fi
# The lines the lint finds a malformed suppression on, and the others, which
# it reads as suppressions, against the syntax's marks.
# It exits 1 for its findings.
lint_marks=$( (memscribe-lint --format=gcc suppressions.stm || true) |
    sed -n 's/^suppressions\.stm:\([0-9]*\):.*\[malformed-suppression\]$/\1/p')
expected_marks=$(for line in $(seq 1 "$(wc -l <suppressions.stm)"); do
    if grep -qx "$line" <<<"$lint_marks"; then
        echo "$line memscribeLintMalformed"
    else
        echo "$line memscribeLintDirective"
    fi
done)
if [[ "$(cat marks)" != "$expected_marks" ]] || [[ "$(wc -l <<<"$lint_marks")" != 5 ]]; then
    echo "vim marked the suppressions:"
    cat marks
    echo "where the lint reads them as:"
    echo "$expected_marks"
    exit 1
fi
echo "vim: filetypes, syntax groups, suppressions and :make's quickfix list as expected"
