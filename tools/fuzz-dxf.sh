#!/usr/bin/env bash
# Builds the DXF reader fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it on the in-memory reader.
#   tools/fuzz-dxf.sh [seconds] [jobs]      default 60 seconds, 2 build jobs
# FUZZ_TIMEOUT (seconds, default 10) is the time one input may take; raise it
# on a loaded machine, where a niced run can stall past it.
# Seeds: the base drawing and every fixture in tests/dxf/fixtures. The corpus
# grows in build-fuzz/fuzz-dxf/corpus; inputs that break the reader are
# written to build-fuzz/fuzz-dxf/artifacts. Copy each one into
# tests/dxf/fixtures (names starting with crash-, timeout- or oom-), where a
# test reads it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
jobs="${2:-2}"
build="$here/build-fuzz"
work="$build/fuzz-dxf"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTESS_FUZZ=ON -DTESS_BENCH=OFF >/dev/null
cmake --build "$build" --target dxf_fuzz -j "$jobs"

mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
cp "$here/resources/Drawing_bm_tbm.dxf" "$work/seeds/"
cp "$here"/tests/dxf/fixtures/* "$work/seeds/" 2>/dev/null || true

# The names and group codes the reader acts on.
cat >"$work/dxf.dict" <<'DICT'
"SECTION"
"ENDSEC"
"HEADER"
"TABLES"
"BLOCKS"
"ENTITIES"
"TABLE"
"ENDTAB"
"LAYER"
"VPORT"
"*ACTIVE"
"BLOCK"
"ENDBLK"
"INSERT"
"ATTRIB"
"ATTDEF"
"SEQEND"
"POLYLINE"
"VERTEX"
"3DFACE"
"SOLID"
"CIRCLE"
"ARC"
"TEXT"
"POINT"
"LINE"
"EOF"
"$EXTMIN"
"$EXTMAX"
"\x0d\x0a"
"\x0a 66\x0a1\x0a"
"\x0a 70\x0a64\x0a"
"\x0a 70\x0a128\x0a"
"\x0a 70\x0a16\x0a"
"\x0a 71\x0a"
"\x0a 72\x0a"
"\x0a 62\x0a"
"\x0a 2\x0a"
"\x0a 8\x0a"
"\x0a 10\x0a"
"\x0a 20\x0a"
"\x0a 210\x0a"
DICT

"$build/dxf/dxf_fuzz" \
  -max_total_time="$seconds" \
  -max_len=65536 \
  -timeout="${FUZZ_TIMEOUT:-10}" \
  -rss_limit_mb=2048 \
  -dict="$work/dxf.dict" \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus" "$work/seeds"

found=$(find "$work/artifacts" -type f | wc -l)
echo "fuzz-dxf: $found input(s) in $work/artifacts"
