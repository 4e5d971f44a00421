#!/usr/bin/env bash
# The hooks of .pre-commit-hooks.yaml, tried with `pre-commit try-repo` on a
# scratch repository, with the built programs first on PATH: a good script
# and image pass, a script with a slip and a broken image fail with their
# findings. No network is needed: the hooks run programs of the system.
#   pre_commit_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where pre-commit is not installed or SOURCE_DIR is not a
# git checkout.
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3

command -v pre-commit >/dev/null || { echo "skipped: pre-commit is not installed"; exit 77; }
git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null || { echo "skipped: $source_dir is not a git checkout"; exit 77; }

rm -rf "$work"
mkdir -p "$work/repo"
trap 'rm -rf "$work"' EXIT
export PATH="$program_dir:$PATH" PRE_COMMIT_HOME="$work/cache"
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.org GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.org
cd "$work/repo"
git init -q .
cp "$source_dir/examples/register-readback.stm" "$source_dir/examples/register-readback.mem" .
git add .

# hook, expected status, and a pattern the output must hold.
try_hook() {
    local hook=$1 expected=$2 pattern=$3 status=0 output
    output=$(pre-commit try-repo "$source_dir" "$hook" --all-files 2>&1) || status=$?
    if ((status != expected)) || ! grep -qE -- "$pattern" <<<"$output"; then
        echo "pre-commit try-repo ... $hook exited $status (expected $expected), wanted /$pattern/ in:"
        echo "$output"
        exit 1
    fi
}
try_hook memscribe-lint 0 '^memscribe-lint\.+Passed'
try_hook memscribe-dump-check 0 '^memscribe-dump --check\.+Passed'

printf 'wal 0x10 0xA5\nWal 0x14 2\n' >slip.stm
printf '0000000000000000000000000001000000000001\n00000\n' >broken.mem
git add .
try_hook memscribe-lint 1 '^slip\.stm:2:1: warning: .*\[unknown-command\]'
try_hook memscribe-dump-check 1 '^broken\.mem:2:1: error: '

# The batch case: hundreds of scripts, two of each image (sNNN.stm and
# sNNN.txt), with the lint hook widened to both extensions as the README
# shows, through `pre-commit run` on a hooks repository that holds this
# checkout's hook file. Every script of every pair must be reported, which
# only one run over all of them can do.
mkdir "$work/hooks" "$work/batch"
cp "$source_dir/.pre-commit-hooks.yaml" "$work/hooks/"
git -C "$work/hooks" init -q .
git -C "$work/hooks" add .
git -C "$work/hooks" commit -qm hooks
cd "$work/batch"
git init -q .
pairs=200
for ((n = 0; n < pairs; ++n)); do
    name=$(printf 's%03d' "$n")
    printf 'ral %d\n' "$n" >"$name.stm"
    printf 'ral %d\n' "$n" >"$name.txt"
done
cat >.pre-commit-config.yaml <<EOF
repos:
  - repo: $work/hooks
    rev: $(git -C "$work/hooks" rev-parse HEAD)
    hooks:
      - id: memscribe-lint
        files: \.(stm|txt)$
EOF
git add .
status=0
output=$(pre-commit run --all-files 2>&1) || status=$?
reported=$(grep -cE '^s[0-9]{3}\.(stm|txt):1:1: error: .*\[shared-image\]$' <<<"$output" || true)
if ((status != 1 || reported != 2 * pairs)); then
    echo "pre-commit run --all-files exited $status (expected 1) and reported $reported of $((2 * pairs)) scripts as shared-image:"
    echo "$output" | head -n 20
    exit 1
fi
echo "pre-commit: both hooks pass good files and fail bad ones, and the lint finds every shared image among $((2 * pairs)) scripts"
