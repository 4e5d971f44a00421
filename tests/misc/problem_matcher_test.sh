#!/usr/bin/env bash
# The README's VS Code problem matcher against the lint's gcc form: its
# regexp, taken from the README and unescaped from JSON, must match every
# line the lint writes for a script with an error, a warning and a note, and
# take the file, line, column, severity, message and code from each as the
# lint means them. Perl's regexps read this one as JavaScript's do.
#   problem_matcher_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"

regexp=$(sed -n 's/^ *"regexp": "\(.*\)",$/\1/p' "$source_dir/README.md" | sed 's/\\\\/\\/g')
[[ -n $regexp ]] || { echo "README.md has no problem matcher regexp"; exit 1; }

printf 'wal 0x10 0 0\nWal 1\nwal 1 2 0x100\n' >dir:1.stm
status=0
"$program_dir/memscribe-lint" --format=gcc dir:1.stm >findings || status=$?
((status == 1)) || { echo "memscribe-lint exited $status"; exit 1; }

# Each line as the matcher's groups: file|line|column|severity|code|message.
matched=$(REGEXP=$regexp perl -ne 'chomp; if (/$ENV{REGEXP}/) { print "$1|$2|$3|$4|$6|$5\n" } else { print "unmatched: $_\n" }' findings)
expected="dir:1.stm|1|1|note|zero-data-word|zero data word: this 'wal' writes a data word of all zeros, the same as the end word; a reader that stops at the first zero word stops here
dir:1.stm|2|1|warning|unknown-command|unknown command: 'Wal' gives no word (keywords are lower case); did you mean 'wal'?
dir:1.stm|3|9|error|field-overflow|field overflow: strobe '0x100' does not fit in 8 bits; only 0x0 is written"
if [[ $matched != "$expected" ]]; then
    echo "the README's problem matcher read:"
    echo "$matched"
    echo "expected:"
    echo "$expected"
    exit 1
fi
echo "problem matcher: every finding read with its file, place, severity and code"
