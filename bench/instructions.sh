#!/usr/bin/env bash
# Instructions per call of the channel-order entry points under callgrind, one line per case,
# then the same decodes on the general path (a codec held off the fast tables; the count
# includes copying each word into codec order).
# Usage: bench/instructions.sh PATH/TO/rs_instructions
set -euo pipefail
program=$1
calls=2000
printf '%-40s %12s\n' "case (2000 seeded words)" "instr/call"
for entry in "encode:rs_encode" "clean:rs_decode, clean word" "e1:rs_decode, 1 error" \
            "e25:rs_decode, 25 errors" "e26:rs_decode, 26 errors (a failure)" \
            "e10f31:rs_decode, 10 errors + 31 erasures" \
            "f51:jt65::correct, 51 erasures" \
            "general-clean:general path, clean word" "general-e1:general path, 1 error" \
            "general-e25:general path, 25 errors" "general-e26:general path, 26 errors" \
            "general-e10f31:general path, 10 errors + 31 erasures" \
            "general-f51:general path, 51 erasures"; do
    name=${entry%%:*}
    label=${entry#*:}
    collected=$(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/dev/null \
                    "$program" "$name" "$calls" 2>&1 >/dev/null |
                sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    printf '%-40s %12d\n' "$label" $((collected / calls))
done
