#!/usr/bin/env bash
# The man pages as man shows them: each renders without a warning, names the programs'
# version, and jt65lab(1) holds every line of every command's help as the program prints it.
# Usage: man_page_test.sh JT65LAB PAGE...   (exit 77, skipped, without groff)
set -uo pipefail
lab=$1
shift
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

version=$("$lab" --version | sed 's/^jt65lab //')
rendered=$(mktemp)
trap 'rm -f "$rendered" "$rendered.err"' EXIT
for page in "$@"; do
    name=$(basename "$page" .1)
    if [[ ! -s $page ]]; then
        fail "$page was not produced"
        continue
    fi
    preconv -e UTF-8 "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -rLL=200n -P-cbou \
        >"$rendered" 2>"$rendered.err"
    [[ -s $rendered.err ]] && fail "$name: groff says: $(cat "$rendered.err")"
    grep -q "^$name $version  " "$rendered" || fail "$name: the footer lacks version $version"

    [[ $name == jt65lab ]] || continue
    # Every form of the usage in the synopsis, and none left at the head of the description.
    synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' "$rendered")
    opening=$(sed -n '/^DESCRIPTION/,/Commands:/p' "$rendered")
    for usage in "jt65lab COMMAND [OPTIONS] [ARGS]" "jt65lab help [COMMAND]" "jt65lab --version"; do
        grep -qF -- "$usage" <<<"$synopsis" || fail "$name: the synopsis lacks '$usage'"
        grep -qF -- "$usage" <<<"$opening" && fail "$name: the description begins with '$usage'"
    done
    commands=$("$lab" help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p' | grep -vx help)
    [[ -n $commands ]] || fail "jt65lab help lists no commands"
    for command in $commands; do
        while IFS= read -r line; do
            line=${line#"${line%%[! ]*}"}
            [[ -z $line ]] && continue
            grep -qF -- "$line" "$rendered" ||
                fail "$name: a line of 'jt65lab help $command' is missing: $line"
        done < <("$lab" help "$command")
    done
done
((failures == 0)) && echo "$# pages render as expected"
((failures == 0))
