#!/usr/bin/env bash
# Writes the man page of jt65lab with help2man: its reading of `jt65lab --help`, then the help of
# every command as the program prints it, so that the page never says less than the program.
# Usage: jt65lab-man.sh JT65LAB HELP2MAN OUTPUT
set -euo pipefail
lab=$1 help2man=$2 output=$3
include=$(mktemp)
trap 'rm -f "$include"' EXIT

# Text to be shown as it is: every character roff would read as markup is escaped, and every
# character beyond ASCII named by its code point (help2man does not pass them on intact).
roff_literal() {
    perl -CSD -pe 's/\\/\\e/g; s/-/\\-/g; s/\x27/\\(aq/g; s/\^/\\(ha/g; s/~/\\(ti/g;
        s/`/\\(ga/g; s/^\./\\&./; s/([^\x00-\x7f])/sprintf("\\[u%04X]", ord $1)/ge'
}

# The commands as the general help lists them; "help" only shows the help again.
commands=$("$lab" help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p' | grep -vx help)

{
    echo '[COMMANDS]'
    for command in $commands; do
        echo ".SS \"jt65lab $command\""
        echo '.nf'
        "$lab" help "$command" | roff_literal
        echo '.fi'
    done
    echo '[SEE ALSO]'
    echo '.BR jt65demo (1)'
} >"$include"

"$help2man" --no-info --section=1 --name='the message coding chain from the command line' \
    --include="$include" --output="$output" "$lab"
