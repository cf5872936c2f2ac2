#!/bin/sh
# Peak memory of every command of the command line at the size limits of its
# input: a document of 999 stations with names of 65,000 bytes (~62 MiB),
# 16 MiB of table text (the 999-station traverse and blank lines, and blank
# lines alone), a DXF drawing of ~63 MiB and field files of 47-57 MiB. Each
# figure is the process's largest resident set (/usr/bin/time), beside the
# same command on a small input (the floor: the program and its libraries)
# and how many times the input's size the difference is.
#
# Usage: bench/peak_memory.sh [BUILD [PROGRAM]]
#   BUILD    the build folder (default: build), for bench_peak_inputs
#   PROGRAM  the program measured (default: BUILD/app/tessarovinda)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
program=${2:-$build/app/tessarovinda}
inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
"$build/bench/bench_peak_inputs" "$inputs"
cp "$here/examples/link-traverse.txt" "$inputs/small.txt"
cp "$here/examples/link-traverse.trv" "$inputs/small.trv"
out="$inputs/out"
mkdir "$out"
export QT_QPA_PLATFORM=offscreen HOME="$inputs"

# Largest resident set in KiB of one run; the command's exit status is not
# the measure (a refusal at the limit is measured too) and its output is
# dropped.
peak() {
    /usr/bin/time -f %M -o "$inputs/time" "$program" "$@" >/dev/null 2>"$inputs/err" || true
    tail -n 1 "$inputs/time"
}

printf '%-44s %10s %10s %10s %8s\n' command input_MiB peak_MiB floor_MiB x_input
# measure LABEL LARGE SMALL ARGS... (ARGS use @IN@ for the input)
measure() {
    label=$1 large=$2 small=$3
    shift 3
    big=$(peak $(printf '%s\n' "$@" | sed "s|@IN@|$inputs/$large|;s|@OUT@|$out|"))
    low=$(peak $(printf '%s\n' "$@" | sed "s|@IN@|$inputs/$small|;s|@OUT@|$out|"))
    size=$(stat -c %s "$inputs/$large")
    awk -v l="$label" -v s="$size" -v b="$big" -v f="$low" 'BEGIN {
        printf "%-44s %10.1f %10.1f %10.1f %8.2f\n", l, s / 1048576, b / 1024, f / 1024, (b - f) * 1024 / s }'
}

# A document at its limit.
for args in "compute" "compute --json" "compute --log" "compute --lines" "info" "info --json"; do
    set -- $args
    cmd=$1
    shift
    measure "$args document.trv" document.trv small.trv "$cmd" @IN@ "$@"
done
measure "convert document.trv out.trv" document.trv small.trv convert @IN@ @OUT@/o.trv
measure "convert document.trv out.txt" document.trv small.trv convert @IN@ @OUT@/o.txt
measure "export document.trv out.xlsx" document.trv small.trv export @IN@ @OUT@/o.xlsx
measure "export document.trv out.csv" document.trv small.trv export @IN@ @OUT@/o.csv --format csv
measure "points document.trv out.geojson --zone 47" document.trv small.trv points @IN@ @OUT@/o.geojson --zone 47
measure "report document.trv --pdf" document.trv small.trv report @IN@ --pdf @OUT@/o.pdf
measure "plot document.trv --dxf" document.trv small.trv plot @IN@ --dxf @OUT@/o.dxf

# Table text at its limit.
for input in table.txt blank-lines.txt; do
    measure "compute $input" $input small.txt compute @IN@
    measure "compute --json $input" $input small.txt compute @IN@ --json
    measure "convert $input out.trv" $input small.txt convert @IN@ @OUT@/o.trv
done
measure "export table.txt out.xlsx" table.txt small.txt export @IN@ @OUT@/o.xlsx
measure "points table.txt out.geojson --zone 47" table.txt small.txt points @IN@ @OUT@/o.geojson --zone 47
measure "report table.txt --pdf" table.txt small.txt report @IN@ --pdf @OUT@/o.pdf

# A drawing at its limit.
measure "dxf drawing.dxf" drawing.dxf small.dxf dxf @IN@
measure "dxf drawing.dxf --json" drawing.dxf small.dxf dxf @IN@ --json
measure "dxf drawing.dxf --write" drawing.dxf small.dxf dxf @IN@ --write @OUT@/o.dxf
measure "plot small.txt --base drawing.dxf --dxf" drawing.dxf small.dxf plot "$inputs/small.txt" --base @IN@ --dxf @OUT@/o.dxf

# Field files near their limit.
for kind in gsi sdr rw5 xml; do
    format=$kind
    [ $kind = xml ] && format=landxml
    measure "import field.$kind" field.$kind small.$kind import @IN@ @OUT@/o.txt --format $format
done
