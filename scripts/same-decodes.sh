#!/usr/bin/env bash
# Whether two builds of jt65lab decode the same seeded words alike: the simulation report of
# each soft decoder, its speed and command line aside, must match byte for byte.
# Usage: scripts/same-decodes.sh JT65LAB JT65LAB
set -euo pipefail
report() {
    "$1" simulate --snr -27,-26,-25,-24 --decoder soft:1000,soft:2000:2,quick:2000,soft:300:12 \
        --trials 100 --seed 9 --json |
        sed -E 's/"command":\[[^]]*\],//; s/,"words_per_second":[^,}]*//g'
}
if ! diff <(report "$1") <(report "$2") >/dev/null; then
    echo "$1 and $2 decode differently" >&2
    exit 1
fi
echo "$1 and $2 decode alike"
