#!/usr/bin/env bash
# bench_table BENCH_TABLE WRITE_FLOOR: a run that fails must stop the table
# with a message that names the run, tells how it ended and shows the last
# lines of its console. Each case is a stand-in for memscribe.
set -euo pipefail
bench_table="$1"
floor="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
check() {
    local name="$1" program="$2"
    shift 2
    mkdir "$work/runs/$name"
    local status=0
    (cd "$work/runs/$name" && "$bench_table" --memscribe "$program" --floor "$floor" --lines 10) \
        >"$work/$name.out" 2>"$work/$name.err" || status=$?
    if ((status == 0)); then
        echo "$name: bench_table exited 0"
        failures=$((failures + 1))
    fi
    for expected in "$@"; do
        if ! grep -qF -- "$expected" "$work/$name.err"; then
            echo "$name: the message lacks '$expected'; it reads:"
            cat "$work/$name.err"
            failures=$((failures + 1))
        fi
    done
}

mkdir "$work/runs"
printf '#!/bin/sh\nseq 1 30\necho "the last word"\nexit 3\n' >"$work/exits-3"
printf '#!/bin/sh\necho "before the crash"\nkill -SEGV $$\n' >"$work/crashes"
printf '#!/bin/sh\nexit 255\n' >"$work/silent"
chmod +x "$work/exits-3" "$work/crashes" "$work/silent"

check exits-3 "$work/exits-3" "run of $work/exits-3 mix-10.stm exited with status 3" "  the last word" "  22"
check crashes "$work/crashes" "was killed by signal 11" "  before the crash"
check silent "$work/silent" "exited with status 255, writing nothing to its console"
check missing "$work/no-such-program" "run of $work/no-such-program mix-10.stm could not be started"
# Ten lines, not the whole console.
if grep -qx "  21" "$work/exits-3.err"; then
    echo "exits-3: more than the last ten lines shown"
    failures=$((failures + 1))
fi

echo "bench_table failure messages: $failures wrong"
((failures == 0))
