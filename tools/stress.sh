#!/usr/bin/env bash
# Converts scripts far larger than any real one and checks every byte of the
# image and the console against what a separate generator says they must be:
#   - a script of 10 million lines (and one of 100,000, to show whether the
#     peak memory grows with the number of lines);
#   - a script whose one line is 100 MiB long, nearly all of it arguments;
#   - a stream of conversions of one image with memscribe-dump --check of it
#     run side by side: no check may find the image broken.
# Prints the peak resident set of each conversion. Slow and memory-hungry on purpose,
# so it is no part of the test suite.
#
# Usage: tools/stress.sh [MEMSCRIBE]   (default: build/default/memscribe;
#                                      memscribe-dump is taken from beside it)
# Needs GNU time (Debian package `time`) for the peak resident set.
set -euo pipefail

memscribe="$(realpath "${1:-build/default/memscribe}")"
dump="$(dirname "$memscribe")/memscribe-dump"
if [[ ! -x /usr/bin/time ]]; then
    echo "stress: /usr/bin/time is missing (Debian package 'time')" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# One awk pass writes the script, the image it must give and the console it
# must show. Words are spelled through a table of 8-bit patterns, nothing
# like the converter's own writer. Lines cycle through four kinds:
#   wal N 3N [N%256]   (the strobe on every other wal only)
#   ral 0xN            (hexadecimal)
#   # N                (a comment: no word)
#   slp -N             (negative: the operand is 2^32 - N)
generate_many_lines() {
    awk -v lines="$1" -v program="$memscribe" -v script=many.stm -v image=many.expected.mem -v console=many.expected.out '
        function bits(value,    text, shift) {
            text = ""
            for (shift = 4; shift >= 0; --shift) {
                text = text byte[int(value / 2 ^ (8 * shift)) % 256]
            }
            return text
        }
        function emit(value) {
            print bits(value) > image
            print bits(value) > console
        }
        function echo(text) {
            print text > script
            print text > console
        }
        BEGIN {
            for (value = 0; value < 256; ++value) {
                pattern = ""
                for (bit = 7; bit >= 0; --bit) {
                    pattern = pattern (int(value / 2 ^ bit) % 2)
                }
                byte[value] = pattern
            }
            rule = "-----------------------------------"
            printf "%s\n%s\n%s\n  Input File:  many.stm\n  Output File: many.mem\n\n\n", rule, program, rule > console
            for (n = 0; n < lines; ++n) {
                kind = n % 4
                if (kind == 0 && n % 8 == 0) {
                    echo(sprintf("wal %d %d %d", n, 3 * n, n % 256))
                    emit(n * 256 + 1)
                    emit(3 * n * 256 + n % 256)
                } else if (kind == 0) {
                    echo(sprintf("wal %d %d", n, 3 * n))
                    emit(n * 256 + 1)
                    emit(3 * n * 256 + 15)
                } else if (kind == 1) {
                    echo(sprintf("ral 0x%x", n))
                    emit(n * 256 + 2)
                } else if (kind == 2) {
                    echo(sprintf("# %d", n))
                } else {
                    echo(sprintf("slp -%d", n))
                    emit((4294967296 - n) * 256 + 7)
                }
            }
            print "'"'"'End of File'"'"'" > console
            emit(0)
        }'
}

# Runs the converter with its console streamed into a comparison, records
# its peak resident set, and checks image, console and status.
convert_and_check() {
    local name="$1"
    local console_status=0
    /usr/bin/time -f '%M' -o "$name.rss" "$memscribe" "$name.stm" | cmp -s - "$name.expected.out" ||
        console_status=$?
    if ((console_status != 0)); then
        echo "stress: $name: the console or the exit status is wrong" >&2
        exit 1
    fi
    if ! cmp -s "$name.mem" "$name.expected.mem"; then
        echo "stress: $name: the image is wrong" >&2
        exit 1
    fi
    echo "$name: $(wc -l < "$name.stm") script lines, $(wc -l < "$name.mem") image lines," \
        "$(stat -c %s "$name.stm") script bytes; peak resident set $(tail -n 1 "$name.rss") KiB"
}

for lines in 100000 ${STRESS_LINES:-10000000}; do
    generate_many_lines "$lines"
    convert_and_check many
done

# One line of 100 MiB: a wal with three arguments, then " 7" until the line
# is full. Only the first three arguments reach the words.
line_bytes=$((100 * 1024 * 1024))
head_text="wal 0x11 0x22 0x33"
{
    printf '%s' "$head_text"
    # yes ends by SIGPIPE once head has enough, which is no failure here.
    (set +o pipefail && yes ' 7' | head -n $(((line_bytes - ${#head_text}) / 2)) | tr -d '\n')
    printf '\n'
} > long.stm
command_word=0000000000000000000000000001000100000001  # operand 0x11, opcode 1
data_word=0000000000000000000000000010001000110011     # data 0x22, strobe 0x33
end_word=0000000000000000000000000000000000000000
printf '%s\n' "$command_word" "$data_word" "$end_word" > long.expected.mem
{
    rule=-----------------------------------
    printf '%s\n%s\n%s\n  Input File:  long.stm\n  Output File: long.mem\n\n\n' "$rule" "$memscribe" "$rule"
    cat long.stm
    printf '%s\n' "$command_word" "$data_word" "'End of File'" "$end_word"
} > long.expected.out
convert_and_check long

# Conversions of one image, one after another, and checks of it as fast as
# they come meanwhile. Each check waits while a conversion writes the image,
# so every one must find it whole: any failing check is a false error.
awk 'BEGIN { for (n = 0; n < 200000; ++n) print "ral 1" }' > side.stm
"$memscribe" side.stm > /dev/null
conversions="${STRESS_CONVERSIONS:-20}"
(for ((round = 0; round < conversions; ++round)); do "$memscribe" side.stm > /dev/null; done) &
converting=$!
checks=0
false_errors=0
while kill -0 "$converting" 2> /dev/null; do
    "$dump" --check side.mem 2>> side.err || false_errors=$((false_errors + 1))
    checks=$((checks + 1))
done
wait "$converting"
waited="$(grep -c "waiting for the program writing 'side.mem' to finish" side.err || true)"
echo "side by side: $conversions conversions of $(wc -l < side.stm) lines, $checks checks" \
    "($waited waited for the writer), $false_errors false errors"
if ((false_errors != 0)); then
    grep -v 'waiting for the program writing' side.err | head -n 5 >&2
    exit 1
fi
