#!/usr/bin/env bash
# memscribe.mk in the project of project/, driven by make -j4 with copies of
# the build's programs first on PATH: the images and their transcripts,
# rebuilds by time stamps, failures that leave nothing, the refused names,
# the includer's default goal, the images in place, the clean-up and a
# cocotb-style prerequisite list.
#   make_fragment_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3
examples=$source_dir/examples

rm -rf "$work"
mkdir -p "$work/bin"
trap 'rm -rf "$work"' EXIT
# Copies, so that a test can make the converter newer.
cp "$program_dir/memscribe" "$program_dir/memscribe-lint" "$program_dir/memscribe-dump" "$work/bin"
export PATH="$work/bin:$PATH"
export MEMSCRIBE_MK=$source_dir/misc/make/memscribe.mk
project=$work/project
out=$project/build/memscribe

fail() { echo "$*"; exit 1; }

lay_out() {
    rm -rf "$project" "$work/outside"
    cp -R "$source_dir/tests/make/project" "$project"
    mkdir -p "$project/other" "$project/v1.2" "$work/outside"
    cp "$examples/stimuli.stm" "$project/stimuli.stm"
    cp "$examples/register-readback.stm" "$project/other/stimuli.stm"
    cp "$examples/every-word.stm" "$project/v1.2/every-word.stm"
    cp "$examples/wait-for-interrupt.stm" "$project/-dash.stm"
    cp "$examples/timed-sequence.stm" "$work/outside/timed-sequence.stm"
    printf 'ral 1 2\n' >"$project/surplus.stm"
}

# The project's images and the shipped image each must equal.
images=(stimuli.mem:stimuli.mem other/stimuli.mem:register-readback.mem
    v1.2/every-word.mem:every-word.mem -dash.mem:wait-for-interrupt.mem
    timed-sequence.mem:timed-sequence.mem)

# Sets `status` and `output` to those of make in the project.
run_make() {
    status=0
    output=$(make -C "$project" -j4 "$@" 2>&1) || status=$?
}

expect_built() {
    ((status == 0)) || fail "make $1 failed ($status): $output"
    for pair in "${images[@]}"; do
        cmp "$out/${pair%%:*}" "$examples/${pair#*:}" || fail "make $1: ${pair%%:*} differs from examples/${pair#*:}"
        [[ $(tail -n 1 "${out}/${pair%.mem:*}.log") == "0000000000000000000000000000000000000000" ]] ||
            fail "make $1: the transcript of ${pair%%:*} does not end with the end word"
    done
    if grep -qE '[01]{40}' <<<"$output"; then
        fail "make $1: a word line reached the build output: $output"
    fi
}

# Every file of the work folder one minute old, so that whatever a step
# touches next is newer than everything else, whatever the clock's tick; the
# mark between, to tell what a make wrote since.
age_all() {
    find "$work" -exec touch -h -d '-1 minute' {} +
    touch -d "-30 seconds" "$work/aged"
}
# The images the last make wrote, since age_all.
remade() { (cd "$out" && find . -name '*.mem' -newer "$work/aged" | sed 's|^\./||' | sort | tr '\n' ' '); }

# The first make: every image, beside its transcript and copy, under the
# script's folders (the dotted one too); the outside script by its file
# name alone; -dash.stm reached the lint as a file, not an option; the
# includer's images.list is the default goal.
lay_out
run_make
[[ -f $project/images.list ]] || fail "the includer's default goal was not made: $output"
expect_built first
[[ -f $out/v1.2/every-word.stm && -f $out/-dash.stm && -f $out/timed-sequence.stm ]] ||
    fail "the script copies are not beside their images: $(cd "$out" && find . | sort)"
[[ -f $out/surplus.mem ]] || fail "the lint did not take MEMSCRIBE_LINT_OPTIONS: $output"

# A second make does nothing.
make --no-print-directory -C "$project" -q || fail "make -q after a full make: out of date"

# Touching one script remakes only its image; a newer converter, all.
age_all
touch "$project/other/stimuli.stm"
make --no-print-directory -C "$project" -q && fail "make -q after touching a script: up to date"
run_make
[[ $status == 0 && $(remade) == "other/stimuli.mem " ]] || fail "touching one script remade: $(remade) ($status) $output"
age_all
touch "$work/bin/memscribe"
run_make
[[ $status == 0 && $(remade) == "-dash.mem other/stimuli.mem stimuli.mem surplus.mem timed-sequence.mem v1.2/every-word.mem " ]] ||
    fail "a newer converter remade: $(remade) ($status) $output"

# A lint failure and a conversion failure each fail make, show the message
# and leave no image, transcript or copy of the script, where the last
# build had left all three.
gone() {
    local file
    for file in "$@"; do
        [[ ! -e $file ]] || fail "a failed run left $file: $output"
    done
}
printf 'Wal 1\n' >>"$project/other/stimuli.stm"
run_make
((status != 0)) || fail "make passed a script with a lint finding: $output"
grep -q '^other/stimuli\.stm:[0-9]*:1: warning: .*\[unknown-command\]$' <<<"$output" || fail "the lint's finding is not shown: $output"
gone "$out/other/stimuli.mem" "$out/other/stimuli.log" "$out/other/stimuli.stm"
run_make
((status != 0)) || fail "a second make passed the script with a lint finding: $output"

cp "$examples/register-readback.stm" "$project/other/stimuli.stm"
run_make
expect_built "after mending the script"
cat >"$project/failing-converter" <<'END'
#!/bin/sh
echo 0000 >"${1%.*}.mem"
echo "Can't write output file '${1%.*}.mem' ! -- Aborting..."
exit 255
END
chmod +x "$project/failing-converter"
touch "$project/stimuli.stm"
run_make MEMSCRIBE=./failing-converter build/memscribe/stimuli.mem
((status != 0)) || fail "make passed a failed conversion: $output"
grep -qF "Can't write output file 'stimuli.mem' ! -- Aborting..." <<<"$output" || fail "the converter's message is not shown: $output"
gone "$out/stimuli.mem" "$out/stimuli.log" "$out/stimuli.stm"

# The clean-up takes every file it made and no folder.
run_make
run_make memscribe-clean
((status == 0)) || fail "make memscribe-clean failed: $output"
left=$(cd "$out" && find . ! -type d | sort)
[[ -z $left ]] || fail "memscribe-clean left: $left"
[[ -d $out/v1.2 && -f $project/images.list ]] || fail "memscribe-clean took a folder or the includer's file"

# Beside the scripts: no copy, and a failed run takes the image and the
# transcript but never the script.
lay_out
run_make MEMSCRIBE_BUILD_DIR=. memscribe-images
((status == 0)) || fail "make with MEMSCRIBE_BUILD_DIR=. failed: $output"
cmp "$project/other/stimuli.mem" "$examples/register-readback.mem" || fail "the image beside other/stimuli.stm differs"
[[ -f $project/other/stimuli.log && ! -e $project/build ]] || fail "MEMSCRIBE_BUILD_DIR=. wrote elsewhere"
printf 'Wal 1\n' >>"$project/other/stimuli.stm"
cp "$project/other/stimuli.stm" "$work/edited.stm"
run_make MEMSCRIBE_BUILD_DIR=. memscribe-images
((status != 0)) || fail "make with MEMSCRIBE_BUILD_DIR=. passed a lint finding"
gone "$project/other/stimuli.mem" "$project/other/stimuli.log"
cmp "$project/other/stimuli.stm" "$work/edited.stm" || fail "a failed run beside the script changed the script"
run_make MEMSCRIBE_BUILD_DIR=. memscribe-clean
[[ -f $project/stimuli.stm && -f $project/other/stimuli.stm && ! -e $project/stimuli.mem ]] ||
    fail "memscribe-clean beside the scripts: $(cd "$project" && find . | sort)"

# A cocotb-style Makefile: the images, added to the simulator's
# prerequisites after the include, are made before its run.
lay_out
run_make -f cocotb.mk
((status == 0)) && [[ -f $project/results.txt ]] || fail "the cocotb-style Makefile failed ($status): $output"

# Refused names, each by the fragment's own message: the MEMSCRIBE_SCRIPTS
# line, the files it needs, and what the message says.
mkdir -p "$work/refused"
cd "$work/refused"
touch 'white space.stm' 'hash#.stm' a.stm a.txt
refused=(
    "x/white\\ space.stm |> holds white space"
    '$(wildcard white*.stm) |> is the first part of a name holding white space'
    "a:b.stm |> holds ':'"
    '$(wildcard hash*.stm) |> holds '"'#'"
    "p%.stm |> holds '%'"
    "s;.stm |> holds ';'"
    "e=x.stm |> holds '='"
    'd$$.stm |> holds '"'\$'"
    "back\\\\slash.stm |> holds '\\'"
    "st*r.stm |> holds '*'"
    "q?.stm |> holds '?'"
    "b[1.stm |> holds '['"
    "c]1.stm |> holds ']'"
    "p|q.stm |> holds '|'"
    "lib(member.stm) |> has the form x(y)"
    "a.stm ./a.stm |> the script './a.stm' is given twice (also as 'a.stm')"
    "a.stm ../refused/a.stm |> is given twice"
    "a.stm a.txt |> the scripts 'a.stm' and 'a.txt' would both write build/memscribe/a.mem"
    "a.stm ../outside/a.stm |> would both write build/memscribe/a.mem"
    "image.mem |> has the name of an image or a transcript"
    "run.log |> has the name of an image or a transcript"
)
for row in "${refused[@]}"; do
    scripts=${row%% |> *} message=${row#* |> }
    printf 'MEMSCRIBE_SCRIPTS := %s\ninclude $(MEMSCRIBE_MK)\n' "$scripts" >Makefile
    status=0
    output=$(make -n memscribe-images 2>&1) || status=$?
    ((status != 0)) && grep -q '\*\*\* memscribe\.mk: the script' <<<"$output" && grep -qF -- "$message" <<<"$output" ||
        fail "$scripts: not refused with '$message' ($status): $output"
done
echo "memscribe.mk: images made, remade and cleaned by time stamps, failures leave nothing, ${#refused[@]} kinds of name refused"
