#!/usr/bin/env bash
# The bash completions of misc/bash-completion/memscribe, driven as bash
# drives them: for each line of the table, COMP_WORDS and COMP_CWORD are set
# as for the words typed (the last one being completed) and the program's
# completion function is called; COMPREPLY, sorted, must be what the table
# says. The programs are the built ones, first on PATH.
#   completion_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where bash-completion is not installed.
set -uo pipefail
source_dir=$1 program_dir=$2 work=$3

bash_completion=/usr/share/bash-completion/bash_completion
[[ -r $bash_completion ]] || { echo "skipped: bash-completion is not installed"; exit 77; }
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$source_dir/misc/bash-completion/memscribe"
export PATH="$program_dir:$PATH"
# Only readline's own calls of a completion may change its options.
compopt() { :; }

rm -rf "$work"
mkdir -p "$work/files/folder"
trap 'rm -rf "$work"' EXIT
cd "$work/files" || exit 1
touch a.stm b.mem notes.txt

# words typed (the last is the one completed) | the replies, sorted
cases=(
    "memscribe |a.stm folder"
    "memscribe a|a.stm"
    "memscribe a.stm |"
    "memscribe-lint |a.stm folder"
    "memscribe-lint --fo|--format="
    "memscribe-lint --format=|gcc github json sarif text"
    "memscribe-lint --format=g|gcc github"
    "memscribe-lint --format g|gcc github"
    "memscribe-lint --fail-on=w|warning"
    "memscribe-lint --enable=oc|octal"
    "memscribe-lint --enable=al|all"
    "memscribe-lint --disable=octal,unknown-com|octal,unknown-command"
    "memscribe-lint --disable al|"
    "memscribe-lint --enable zero|zero-data-word"
    "memscribe-lint --explain=image-|image-elsewhere image-is-script"
    "memscribe-lint --list-|--list-codes"
    "memscribe-lint --f|--fail-on= --fix --format="
    "memscribe-lint --d|--diff --disable="
    "memscribe-lint -- --|"
    "memscribe-lint a.stm |a.stm folder"
    "memscribe-dump |b.mem folder"
    "memscribe-dump --ch|--check"
    "memscribe-dump --s|--script --source="
    "memscribe-dump --format=|github json sarif text"
    "memscribe-dump --source=|a.stm folder"
    "memscribe-dump --source |a.stm folder"
    "memscribe-dump --word=|"
    "memscribe-dump --dep|--depth="
    "memscribe-dump --depth=|"
    "memscribe-dump --depth |"
    "memscribe-dump --check b|b.mem"
)

failures=0
for case in "${cases[@]}"; do
    line=${case%%|*} expected=${case#*|}
    # Split as readline splits: at spaces, and around each '=' (a word
    # break), so that '--format=g' is three words.
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *[\ =] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=()
    function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$expected" ]]; then
        echo "'$line': got '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "bash completion: ${#cases[@]} cases as expected"
