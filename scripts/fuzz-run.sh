#!/usr/bin/env bash
# Runs every fuzz target for a while on all cores, then merges the inputs that found new
# coverage into its committed corpus. Usage: fuzz-run.sh BUILD_DIR SECONDS [TARGET...]
set -euo pipefail
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$root/fuzz/corpus" && ls)
fi

for target in "${targets[@]}"; do
  binary="$build/bin/$target"
  corpus="$root/fuzz/corpus/$target"
  found="$build/found/$target"
  mkdir -p "$found" "$build/logs"
  log="$build/logs/$target.log"
  echo "== $target: $seconds s on $jobs processes"
  # New inputs go to $found first; only those that add coverage are merged below.
  "$binary" -fork="$jobs" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/" "$found" "$corpus" >"$log" 2>&1 || {
      echo "   FINDING: see $log and the crash-* files in $build"; tail -n 30 "$log"; exit 1; }
  grep -E '^#[0-9]+' "$log" | tail -n 1 | sed 's/^/   /'
  before=$(find "$corpus" -type f | wc -l)
  "$binary" -merge=1 "$corpus" "$found" >>"$log" 2>&1
  after=$(find "$corpus" -type f | wc -l)
  echo "   corpus: $before -> $after files"
done
