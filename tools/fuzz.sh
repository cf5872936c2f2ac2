#!/usr/bin/env bash
# Builds one reader's fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it:
#   tools/fuzz.sh TARGET [seconds] [build jobs]
#     TARGET   trv         traverse documents (the in-memory reader)
#              table-text  table text as the command line reads a table file
#              dxf         DXF drawings (the in-memory reader)
#              gsi         Leica GSI field files (the reader and the reduction)
#              sdr         Sokkia SDR33 field files
#              rw5         Carlson RW5 field files
#              landxml     LandXML survey observations
#     seconds  default 60; build jobs default 2
# FUZZ_TIMEOUT (seconds) is the time one input may take: 60 by default, since
# a fuzzer at the lowest priority on a shared machine can be starved far past
# the milliseconds an input takes alone.
# Seeds: the samples of that reader (see seeds below) and every fixture in its
# test folder. The corpus grows in build-fuzz/fuzz-TARGET/corpus; inputs that
# break the reader are written to build-fuzz/fuzz-TARGET/artifacts. Copy each
# one into the fixture folder named below (names starting with crash-,
# timeout- or oom-), where a test reads it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-}"
seconds="${2:-60}"
jobs="${3:-2}"
build="$here/build-fuzz"
work="$build/fuzz-$target"

case "$target" in
  trv)
    binary=files/trv_fuzz fixtures=tests/files/fixtures max_len=24576
    build_targets=(trv_fuzz trv_samples)
    ;;
  table-text)
    # 8 KiB holds more line breaks than the table has rows and fields far
    # longer than a cell shows; longer inputs only make each run slower (a
    # run lays out a table as tall as the text).
    binary=grid/table_text_fuzz fixtures=tests/grid/fixtures max_len=8192
    build_targets=(table_text_fuzz)
    ;;
  dxf)
    binary=dxf/dxf_fuzz fixtures=tests/dxf/fixtures max_len=65536
    build_targets=(dxf_fuzz)
    ;;
  gsi)
    # 16 KiB holds a few hundred GSI-16 lines: every kind of line and many
    # setups, small enough for many runs a second.
    binary=files/field/gsi_fuzz fixtures=tests/files/field/fixtures max_len=16384
    build_targets=(gsi_fuzz gsi_samples)
    ;;
  sdr | rw5 | landxml)
    # Field files: a few setups of a traverse fit in 16 KiB (32 KiB as XML).
    binary=files/${target}_fuzz fixtures=tests/files/field/fixtures/$target max_len=16384
    [[ $target == landxml ]] && max_len=32768
    build_targets=("${target}_fuzz" field_samples)
    ;;
  *)
    echo "usage: tools/fuzz.sh trv|table-text|dxf|gsi|sdr|rw5|landxml [seconds] [build jobs]" >&2
    exit 2
    ;;
esac

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTESS_FUZZ=ON -DTESS_BENCH=OFF >/dev/null
cmake --build "$build" --target "${build_targets[@]}" -j "$jobs"

mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
if [[ -d "$here/$fixtures" ]]; then
  cp "$here/$fixtures"/* "$work/seeds/" 2>/dev/null || true
fi

# Seeds of each reader, and the texts it compares or acts on as a dictionary.
case "$target" in
  trv)
    "$build/tests/files/trv_samples" "$work/seeds"
    cat >"$work/fuzz.dict" <<'DICT'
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
    ;;
  table-text)
    cp "$here"/examples/*.txt "$work/seeds/"
    cat >"$work/fuzz.dict" <<'DICT'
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
    ;;
  dxf)
    cp "$here/resources/Drawing_bm_tbm.dxf" "$work/seeds/"
    # Drawings of later versions, as a current CAD program writes them.
    for version in R2000 R2018; do
      /usr/bin/python3 "$here/tests/dxf/ezdxf_oracle.py" modern "$version" "$work/seeds/ezdxf-$version.dxf" ||
        true
    done
    cat >"$work/fuzz.dict" <<'DICT'
"CLASSES"
"OBJECTS"
"LWPOLYLINE"
"*Model_Space"
"AcDbEntity"
"\x0a 42\x0a"
"\x0a 90\x0a"
"\x0a 100\x0a"
"\x0a 50\x0a"
"\x0a 5\x0a"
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
    ;;
  gsi)
    "$build/tests/files/field/gsi_samples" "$work/seeds"
    cat >"$work/fuzz.dict" <<'DICT'
"*11"
"110001+"
"21...2+"
"22...4+"
"31...8+"
"32...0+"
"33...1+"
"51....+"
"81...6+"
"84...7+"
"85...0+"
"86...0+"
"87...0+"
"88...0+"
"41....+"
"17....+"
"13....+"
"\x0d\x0a"
" "
"0000000000000000"
DICT
    ;;
  sdr | rw5 | landxml)
    samples="$work/samples"
    mkdir -p "$samples"
    "$build/tests/files/field/field_samples" "$samples"
    extension=$target
    [[ $target == landxml ]] && extension=xml
    cp "$samples"/*."$extension" "$work/seeds/"
    case "$target" in
      sdr)
        cat >"$work/fuzz.dict" <<'DICT'
"00NM"
"SDR33 V04-04.02 "
"SDR20V03-05     "
"01KI1"
"02TP"
"03NM"
"08TP"
"09F1"
"09F2"
"09MC"
"10NM"
"13NM"
"        00001001"
"111111"
"241121"
"\x0d\x0a"
DICT
        ;;
      rw5)
        cat >"$work/fuzz.dict" <<'DICT'
"JB,NM"
"MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0"
"OC,OP"
"LS,HI"
",HR"
"BK,OP"
",BP"
",BS"
",BC"
"BD,OP"
"BR,OP"
"FD,OP"
"FR,OP"
"TR,OP"
"SS,OP"
"SP,PN"
",FP"
",AR"
",AL"
",DR"
",DL"
",AZ"
",ZE"
",VA"
",SD"
",HD"
",CE"
",N "
",E "
",EL"
",--"
"--"
DICT
        ;;
      landxml)
        cat >"$work/fuzz.dict" <<'DICT'
"<LandXML>"
"</LandXML>"
"<Survey>"
"</Survey>"
"<Units><Metric linearUnit=\"meter\" angularUnit=\"decimal degrees\"/></Units>"
"<Imperial linearUnit=\"USSurveyFoot\" angularUnit=\"decimal dd.mm.ss\"/>"
"<CgPoint name=\"1\">"
"</CgPoint>"
"<InstrumentSetup id=\"s\" stationName=\"1\" instrumentHeight=\"1.5\">"
"</InstrumentSetup>"
"<InstrumentPoint pntRef=\"1\"/>"
"<Backsight circle=\"0\"><BacksightPoint pntRef=\"2\"/></Backsight>"
"<ObservationGroup setupID=\"s\">"
"<RawObservation "
"</RawObservation>"
"<TargetPoint pntRef=\"2\"/>"
" horizAngle=\""
" zenithAngle=\""
" slopeDistance=\""
" horizDistance=\""
" targetHeight=\""
" directFace=\"false\""
" purpose=\"backsight\""
" setupID=\""
" targetSetupID=\""
"<!DOCTYPE"
"&amp;"
"<![CDATA["
DICT
        ;;
    esac
    ;;
esac

"$build/$binary" \
  -max_total_time="$seconds" \
  -max_len="$max_len" \
  -timeout="${FUZZ_TIMEOUT:-60}" \
  -rss_limit_mb=2048 \
  -dict="$work/fuzz.dict" \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus" "$work/seeds"

found=$(find "$work/artifacts" -type f | wc -l)
echo "fuzz-$target: $found input(s) in $work/artifacts"
