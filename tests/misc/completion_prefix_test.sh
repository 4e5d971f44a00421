#!/usr/bin/env bash
# The README's XDG_DATA_DIRS line for an install into another prefix: in a
# fresh bash, bash-completion then loads memscribe's completions from that
# prefix when a program's name is first completed, as it loads any command's;
# without the line, it finds none there.
#   completion_prefix_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where bash-completion is not installed.
set -euo pipefail
source_dir=$1 work=$3

bash_completion=/usr/share/bash-completion/bash_completion
[[ -r $bash_completion ]] || { echo "skipped: bash-completion is not installed"; exit 77; }
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
completions=$prefix/share/bash-completion/completions
mkdir -p "$completions"
# As the install lays them down: one file under each program's name.
for program in memscribe memscribe-lint memscribe-dump; do
    cp "$source_dir/misc/bash-completion/memscribe" "$completions/$program"
done

line=$(grep -m 1 '^export XDG_DATA_DIRS=' "$source_dir/README.md") ||
    { echo "README.md has no XDG_DATA_DIRS line"; exit 1; }
[[ $line == *'/opt/memscribe/share'* ]] || { echo "the README's line names no /opt/memscribe: $line"; exit 1; }
setup=${line//\/opt\/memscribe/$prefix}

# What bash-completion has for each program once it has been asked to load
# its completion, as it is when the name is completed for the first time.
loaded() {
    env -i HOME="$work" PATH="$PATH" bash --norc --noprofile -c "$1"'
        source '"$bash_completion"'
        for program in memscribe memscribe-lint memscribe-dump; do
            _completion_loader "$program" >/dev/null 2>&1 || true
            complete -p "$program"
        done'
}
# memscribe's own functions, from the file read; bash-completion's fallback
# is _minimal.
expected="complete -F _memscribe memscribe
complete -F _memscribe_lint memscribe-lint
complete -F _memscribe_dump memscribe-dump"
with=$(loaded "$setup")
without=$(loaded ":")
if [[ $with != "$expected" ]]; then
    echo "with the README's line, bash-completion has:"
    echo "$with"
    exit 1
fi
if [[ $without == *_memscribe* ]]; then
    echo "without the line, bash-completion found memscribe's completion anyway: $without"
    exit 1
fi
echo "bash completion: the README's XDG_DATA_DIRS line loads all three from another prefix"
