#!/usr/bin/env bash
# Draws the pictures of docs/ again from this build: the SVG of jt65lab's plot and its PNG, and
# the Python example's curve.
#
#   scripts/pictures.sh BUILD_DIR [all]
#
# Without "all", only the two quick ones (a minute); "all" also runs the two soft-decision runs
# of the measurement record, 1000 words a point with soft:10000 among the decoders (hours on two
# cores).
set -euo pipefail
build=$1
which=${2:-quick}
lab="$build/bin/jt65lab"
docs=$(cd "$(dirname "$0")/../docs" && pwd)
command -v rsvg-convert >/dev/null ||
    { echo "pictures: rsvg-convert is missing (Debian librsvg2-bin)" >&2; exit 1; }

png() { rsvg-convert -o "$docs/$1.png" "$docs/$1.svg"; echo "wrote docs/$1.svg and docs/$1.png"; }

"$lab" simulate --snr -24.5..-20.5:0.25 --trials 20000 --quiet --plot "$docs/snr.svg" >/dev/null
png snr
MPLBACKEND=Agg PYTHONPATH="$build/python" "${PYTHON:-/usr/bin/python3}" \
    "$docs/../examples/python/simulate_curve.py" "$docs" >/dev/null
echo "wrote docs/word_error_curve.png"

if [[ $which == all ]]; then
    decoders=hard,erasures:40,sweep,soft:1000,soft:10000
    run=$(mktemp)
    trap 'rm -f "$run"' EXIT
    "$lab" simulate --snr -26.5..-22:0.25 --decoder $decoders --trials 1000 --seed 1 --quiet \
        --json >"$run"
    "$lab" merge --plot "$docs/soft.svg" "$run" >/dev/null
    png soft
    "$lab" simulate --snr -26..-20:0.5 --fading rayleigh --decoder $decoders --trials 1000 \
        --seed 1 --quiet --json >"$run"
    "$lab" merge --plot "$docs/fading.svg" "$run" >/dev/null
    png fading
fi
