#!/usr/bin/env bash
# The zsh completion of misc/zsh/_memscribe, in an interactive zsh on a
# pseudo-terminal (zsh/zpty) with compinit and nothing else: for each line of
# the table the words are typed and Tab pressed, and the matches that the
# completion offers, sorted, must be what the table says. The programs are
# the built ones, first on PATH.
#   zsh_completion_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where zsh is not installed.
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3

command -v zsh >/dev/null || { echo "skipped: zsh is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"
export PATH="$program_dir:$PATH"

# words typed (the last is the one completed) | the matches, sorted
cat >cases <<'CASES'
memscribe-dump --word=1 --w|--word
memscribe-dump --word 1 --word=2 --w|--word
memscribe-dump --check --|--depth --format --help --source --version
memscribe-dump --script --|--depth --format --help --version
memscribe-dump --word=1 --|--depth --format --help --source --version --word
memscribe-dump --depth=4 --de|
memscribe-lint --enable=octal --en|--enable
memscribe-lint --format=gcc --f|--fail-on --fix
memscribe-lint --fix --d|--disable
memscribe-lint --diff --f|--fail-on --format
CASES

# Each line is typed, Tab pressed, the line cleared, and a command run that
# leaves a mark: zsh reads its input in order, so once the mark is there the
# completion is done. compadd is wrapped to note each match it is given.
cat >complete.zsh <<'ZSH'
zmodload zsh/zpty
source_dir=$1 work=$2
zpty shell zsh -f -i
zpty -w shell "fpath=($source_dir/misc/zsh \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell "compadd() { local -a found; if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\\ * ]]; then builtin compadd \"\$@\"; return; fi; builtin compadd -A found \"\$@\"; print -rl -- \$found >>$work/matches; builtin compadd \"\$@\"; }"
wait_for_mark() {
    local tries
    for ((tries = 0; tries < 200; ++tries)); do
        [[ -e $work/mark ]] && { rm -f $work/mark; return 0; }
        sleep 0.05
    done
    return 1
}
zpty -w shell "print -r -- ready >$work/mark"
wait_for_mark || { print "zsh did not start"; exit 1 }
while IFS='|' read -r line expected; do
    rm -f $work/matches
    touch $work/matches
    zpty -n -w shell "$line"$'\t'
    zpty -w shell $'\C-u'"print -r -- done >$work/mark"
    wait_for_mark || { print "zsh did not finish completing '$line'"; exit 1 }
    got=${(j: :)${(ou)${(f)"$(<$work/matches)"}}}
    [[ $got == "$expected" ]] || print -r -- "'$line': got '$got', expected '$expected'"
done <$work/cases
zpty -d shell
ZSH

failures=$(zsh -f complete.zsh "$source_dir" "$work")
if [[ -n $failures ]]; then
    echo "$failures"
    exit 1
fi
echo "zsh completion: $(wc -l <cases) cases as expected"
