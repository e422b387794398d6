#!/usr/bin/env bash
# Line and branch coverage of the libraries from the committed fuzz corpora, replayed by a
# coverage build (make coverage). Usage: coverage.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
profiles="$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"

binaries=()
for corpus in "$root"/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  binary="$build/bin/$target"
  [ -x "$binary" ] || continue
  LLVM_PROFILE_FILE="$profiles/$target.profraw" "$binary" "$corpus" >/dev/null 2>&1
  # Again on the portable code of the codec and the receiver, which a processor with AVX2
  # never runs otherwise.
  JT65_PORTABLE=1 LLVM_PROFILE_FILE="$profiles/$target-portable.profraw" "$binary" "$corpus" \
    >/dev/null 2>&1
  binaries+=("$binary")
done

# llvm-cov takes the first program as is and every further one after -object.
objects=("${binaries[0]}")
for binary in "${binaries[@]:1}"; do objects+=(-object "$binary"); done

llvm-profdata merge -sparse -o "$build/coverage.profdata" "$profiles"/*.profraw
# Library code only: the fuzz targets, tests and system headers would blur the picture.
ignore='(^|/)(tests|fuzz|bench|usr)/'
llvm-cov report "${objects[@]}" -instr-profile="$build/coverage.profdata" \
  -ignore-filename-regex="$ignore"
llvm-cov show "${objects[@]}" -instr-profile="$build/coverage.profdata" \
  -ignore-filename-regex="$ignore" -show-branches=count -format=html \
  -output-dir="$build/coverage-html" >/dev/null
echo "per-line detail: $build/coverage-html/index.html"
