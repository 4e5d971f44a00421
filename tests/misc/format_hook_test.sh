#!/usr/bin/env bash
# tools/pre-commit, the git hook that refuses C++ files that are not
# clang-format clean, run by `git commit` in scratch repositories: any name
# works, and the staged text is judged, not the working file.
#   format_hook_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
# Exits 77 (skipped) where clang-format is not installed.
set -euo pipefail
source_dir=$1 work=$3

command -v clang-format >/dev/null || { echo "skipped: clang-format is not installed"; exit 77; }

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.org GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.org

clean=$'int answer();\n'
unclean=$'int  answer( );\n'
line_feed_name=$'line\nfeed.cpp'
cases=0

# A commit of one file `name`, staged as `staged` and then left in the
# working tree as `working`: the hook must let it pass (0) or stop it (1).
try_commit() {
    local name=$1 staged=$2 working=$3 expected=$4 status=0 output
    local repo="$work/$cases"
    cases=$((cases + 1))
    git init -q "$repo"
    cp "$source_dir/.clang-format" "$repo/"
    ln -s "$source_dir/tools/pre-commit" "$repo/.git/hooks/pre-commit"
    printf '%s' "$staged" >"$repo/$name"
    git -C "$repo" add -- "$name"
    printf '%s' "$working" >"$repo/$name"
    output=$(cd "$repo" && git commit -qm "one file" 2>&1) || status=$?
    if ((status != expected)) || { ((expected == 1)) && ! grep -qF "$name" <<<"$output"; }; then
        echo "commit of $(printf '%q' "$name") exited $status (expected $expected; a refusal names the file):"
        echo "$output"
        exit 1
    fi
}

#          name              staged     working    status
try_commit 'grüße.cpp'       "$clean"   "$clean"   0
try_commit 'grüße.cpp'       "$unclean" "$unclean" 1
try_commit "$line_feed_name" "$clean"   "$clean"   0
try_commit "$line_feed_name" "$unclean" "$unclean" 1
# Staged in part: the commit holds what is staged.
try_commit 'part.hpp'        "$clean"   "$unclean" 0
try_commit 'part.hpp'        "$unclean" "$clean"   1
echo "tools/pre-commit: $cases commits judged by their staged files"
