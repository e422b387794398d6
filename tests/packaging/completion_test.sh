#!/usr/bin/env bash
# The completion of jt65lab as bash runs it: registered for the name, and a table of command
# lines with the words each should be offered.
# Usage: completion_test.sh COMPLETION_SCRIPT JT65LAB
set -uo pipefail
completion=$1 lab=$2
# shellcheck source=/dev/null
source "$completion"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

registered=$(complete -p jt65lab 2>&1)
[[ $registered == "complete -F _jt65lab jt65lab" ]] || fail "registration: $registered"

# The words offered when the last argument is being completed, sorted, on one line.
offered() {
    COMP_WORDS=("$lab" "$@")
    COMP_CWORD=$#
    _jt65lab
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/shard-0.json" "$files/shard-1.json" "$files/other.txt"

# want | the words after jt65lab, the last one being completed
cases=(
    "--help --version decode encode help merge simulate|''"
    "simulate|si"
    "merge|help m"
    "|help encode ''"
    "--noise-spread|encode --no"
    "--erase|decode --e"
    "--erasures --errors|simulate --er"
    "--ebn0 --erasures --errors --esn0|simulate --e"
    "--csv --help --json --output --plot --pool|merge --"
    "-h|merge -h"
    "rayleigh|simulate --snr -20 --fading ''"
    "soft: sweep|decode --spectrum --decoder s"
    "quick:|simulate --snr -25 --decoder q"
    "$files/shard-0.json $files/shard-1.json|merge --json $files/sh"
    "$files/other.txt|decode --spectrum $files/o"
    "|decode $files/o"
    "$files/other.txt|simulate --plot $files/o"
    "$files/other.txt|simulate --output $files/o"
)
words=()
for case in "${cases[@]}"; do
    want=${case%%|*}
    eval "words=(${case#*|})"
    got=$(offered "${words[@]}")
    [[ $got == "$want" ]] || fail "jt65lab ${case#*|}: offered '$got', want '$want'"
done

((failures == 0)) && echo "all ${#cases[@]} command lines complete as expected"
((failures == 0))
