#!/usr/bin/env bash
# Instructions per decode of the soft search under callgrind, one line per case.
# Usage: bench/receiver_instructions.sh PATH/TO/receiver_instructions
set -euo pipefail
program=$1
calls=2000
printf '%-36s %12s\n' "soft search (words at -30 dB)" "instr/decode"
for entry in "soft:soft:T, one decode (set, candidate, metric)" \
            "soft-second-tones:soft:T:2, one decode" \
            "information-set:information-set decode alone"; do
    name=${entry%%:*}
    label=${entry#*:}
    out=$(mktemp)
    collected=$(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/dev/null \
                    "$program" "$name" "$calls" 2>&1 >"$out" |
                sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    decodes=$(sed -n 's/^decodes \([0-9]*\)$/\1/p' "$out")
    rm -f "$out"
    printf '%-36s %12d\n' "$label" $((collected / decodes))
done
