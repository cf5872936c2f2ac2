#!/usr/bin/env bash
# Builds the table-text fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it on the reading of a pasted table
# text, as the command line reads a table file.
#   tools/fuzz-table-text.sh [seconds]      default 60
# Seeds: the table texts in examples/ and every fixture in
# tests/grid/fixtures. The corpus grows in build-fuzz/fuzz-table-text/corpus;
# inputs that break the reader are written to
# build-fuzz/fuzz-table-text/artifacts. Copy each one into tests/grid/fixtures
# (names starting with crash-, timeout- or oom-), where a test reads it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$here/build-fuzz"
work="$build/fuzz-table-text"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTESS_FUZZ=ON -DTESS_BENCH=OFF >/dev/null
cmake --build "$build" --target table_text_fuzz -j "$(nproc)"

mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
cp "$here"/examples/*.txt "$work/seeds/"
if [ -d "$here/tests/grid/fixtures" ]; then
  cp "$here"/tests/grid/fixtures/* "$work/seeds/" 2>/dev/null || true
fi

# The separators, markers and number forms the reader distinguishes.
cat >"$work/table.dict" <<'DICT'
"\x09"
"\x0a"
"\x0d\x0a"
"#**=#=*=#=**=#*="
"=**=#=*=#=**=#*="
"359.5959"
"1e308"
"-0.5"
"."
"\x00"
DICT

"$build/grid/table_text_fuzz" \
  -max_total_time="$seconds" \
  -max_len=65536 \
  -timeout=60 \
  -rss_limit_mb=2048 \
  -dict="$work/table.dict" \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus" "$work/seeds"

found=$(find "$work/artifacts" -type f | wc -l)
echo "fuzz-table-text: $found input(s) in $work/artifacts"
