#!/usr/bin/env bash
# The README's VS Code tasks.json against the lint's gcc form: read as JSON
# (by CMake's JSON parser), its task must run memscribe-lint --format=gcc,
# and its problem matcher's regexp must match every line the lint writes for
# a script with an error, a warning and a note, and take the file, line,
# column, severity, message and code from each, by the groups the matcher
# names, as the lint means them. Perl's regexps read this one as
# JavaScript's do.
#   problem_matcher_test.sh SOURCE_DIR PROGRAM_DIR WORK_DIR
set -euo pipefail
source_dir=$1 program_dir=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"

sed -n '/^```json$/,/^```$/{/^```/d;p}' "$source_dir/README.md" >tasks.json
cat >read_tasks.cmake <<'END'
file(READ tasks.json tasks)
string(JSON version GET "${tasks}" version)
string(JSON count LENGTH "${tasks}" tasks)
string(JSON command GET "${tasks}" tasks 0 command)
set(matcher tasks 0 problemMatcher)
string(JSON location GET "${tasks}" ${matcher} fileLocation 0)
string(JSON regexp GET "${tasks}" ${matcher} pattern regexp)
set(groups)
foreach(group IN ITEMS file line column severity message code)
    string(JSON number GET "${tasks}" ${matcher} pattern ${group})
    list(APPEND groups ${number})
endforeach()
list(JOIN groups " " groups)
message("${version}\n${count}\n${command}\n${location}\n${groups}\n${regexp}")
END
json=$(cmake -P read_tasks.cmake 2>&1) || { echo "the README's tasks.json is no JSON a task runner reads: $json"; exit 1; }
{ read -r version; read -r count; read -r command; read -r location; read -r groups; read -r regexp; } <<<"$json"
[[ $version == 2.0.0 && $count == 1 && $location == relative ]] ||
    { echo "the README's tasks.json: version $version, $count tasks, file location $location"; exit 1; }
[[ $command == "memscribe-lint --format=gcc "* ]] || { echo "the README's task runs: $command"; exit 1; }

printf 'wal 0x10 0 0\nWal 1\nwal 1 2 0x100\n' >dir:1.stm
status=0
"$program_dir/memscribe-lint" --format=gcc dir:1.stm >findings || status=$?
((status == 1)) || { echo "memscribe-lint exited $status"; exit 1; }

# Each line as the matcher's groups: file|line|column|severity|code|message.
matched=$(REGEXP=$regexp MATCHER_GROUPS=$groups perl -ne '
    chomp;
    my ($file, $line, $column, $severity, $message, $code) = split / /, $ENV{MATCHER_GROUPS};
    if (my @g = /$ENV{REGEXP}/) {
        print join("|", map { $g[$_ - 1] } $file, $line, $column, $severity, $code, $message), "\n";
    } else {
        print "unmatched: $_\n";
    }' findings)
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
echo "problem matcher: the README's tasks.json read as JSON, every finding with its file, place, severity and code"
