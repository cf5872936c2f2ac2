#!/usr/bin/env bash
# Builds the traverse-file fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it on the in-memory reader.
#   tools/fuzz-trv.sh [seconds]      default 60
# Seeds: a current-layout file and a release 1.20 file written by the test
# samples, plus every fixture in tests/files/fixtures. The corpus grows in
# build-fuzz/fuzz-trv/corpus; inputs that break the reader are written to
# build-fuzz/fuzz-trv/artifacts. Copy each one into tests/files/fixtures
# (names starting with crash-, timeout- or oom-), where a test reads it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$here/build-fuzz"
work="$build/fuzz-trv"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTESS_FUZZ=ON -DTESS_BENCH=OFF >/dev/null
cmake --build "$build" --target trv_fuzz trv_samples -j "$(nproc)"

mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
"$build/tests/files/trv_samples" "$work/seeds"
cp "$here"/tests/files/fixtures/* "$work/seeds/"

# The texts the reader compares and the version texts that choose a layout.
cat >"$work/trv.dict" <<'DICT'
"Tessarovinda"
"2001 by Quennelvorastin"
"2.75"
"1.20"
"1.2"
"1.50"
"\xff\xff\xff\xff"
"\xfe\xff\xff\xff"
"\xff\xff\xff\x7f"
"\x00\x00\x00\x80"
DICT

"$build/files/trv_fuzz" \
  -max_total_time="$seconds" \
  -max_len=24576 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -dict="$work/trv.dict" \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus" "$work/seeds"

found=$(find "$work/artifacts" -type f | wc -l)
echo "fuzz-trv: $found input(s) in $work/artifacts"
