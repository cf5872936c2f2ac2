#!/usr/bin/env bash
# The programs given load at start only what the window needs: the libraries
# of geographic coordinates, workbook export and printing are opened on first
# use (ui/ondemand), so none of them, nor what they bring, is in the list the
# dynamic loader reads at start.
#   start_libraries_test.sh OBJDUMP PROGRAM...
# With --without-qt, the program given is the tessarovinda executable: no Qt
# library is among those it loads at start, and none is loaded while it runs
# a command that draws nothing (the dynamic loader's own record, LD_DEBUG).
# Only report and plot, which draw, go to the window's program.
#   start_libraries_test.sh OBJDUMP --without-qt PROGRAM SOURCE_DIR
set -euo pipefail
objdump="$1"
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
needed_of() { "$objdump" -p "$1" | awk '$1 == "NEEDED" {print $2}'; }

if [[ "${1:-}" == "--without-qt" ]]; then
  program="$2"
  source_dir="$3"
  needed="$(needed_of "$program")"
  [[ -n "$needed" ]] || fail "no NEEDED entries read from $program"
  if grep -q "^libQt" <<<"$needed"; then
    fail "$program loads $(grep "^libQt" <<<"$needed" | tr '\n' ' ')at start"
  fi
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # Runs a command that must succeed and load no Qt library.
  headless() {
    local status=0
    LD_DEBUG=files "$program" "$@" >"$work/out" 2>"$work/loader" || status=$?
    [[ $status -eq 0 ]] || fail "$* failed ($status): $(grep -v '^ *[0-9]*:' "$work/loader" | head -5)"
    if grep -q "file=libQt" "$work/loader"; then
      fail "$* loaded $(grep -o 'file=libQt[^ ]*' "$work/loader" | sort -u | tr '\n' ' ')"
    fi
  }
  examples="$source_dir/examples"
  headless --version
  headless --help
  headless compute "$examples/link-traverse.txt"
  headless compute "$examples/link-traverse.txt" --json --zone 47N
  headless info "$examples/link-traverse.trv"
  headless convert "$examples/link-traverse.trv" "$work/table.txt"
  headless convert "$work/table.txt" "$work/document.trv"
  headless export "$examples/link-traverse.txt" "$work/table.xlsx"
  headless export "$examples/link-traverse.txt" "$work/table.ods"
  headless points "$examples/link-traverse.txt" "$work/points.geojson" --zone 47N
  headless points "$examples/link-traverse.txt" "$work/points.kml" --zone 47N
  headless dxf "$source_dir/resources/Drawing_bm_tbm.dxf" --json
  headless network "$examples/link-traverse.txt" --json
  # network --report draws: handed to the window's program, which writes it.
  "$program" network "$examples/link-traverse.txt" --report "$work/network.pdf" >/dev/null 2>"$work/err" ||
    fail "network --report failed: $(head -3 "$work/err")"
  [[ "$(head -c 5 "$work/network.pdf" 2>/dev/null)" == "%PDF-" ]] || fail "network --report wrote no PDF"
  # The command table's own list: every command but the two that draw runs
  # here (given no file, each stops at its usage message, in this program).
  "$program" --help | sed -n 's/^  tessarovinda \([a-z-][a-z-]*\).*/\1/p' | sort -u >"$work/commands"
  [[ -s "$work/commands" ]] || fail "no command read from --help"
  while read -r command; do
    [[ "$command" == report || "$command" == plot || "$command" == -* ]] && continue
    status=0
    LD_DEBUG=files "$program" "$command" >/dev/null 2>"$work/loader" || status=$?
    [[ $status -eq 2 ]] || fail "$command without a file ended with $status, not with its usage message"
    if grep -q "file=libQt" "$work/loader"; then
      fail "$command is run by the window's program"
    fi
  done <"$work/commands"
  echo "$(basename "$program"): $(tr '\n' ' ' <<<"$needed")"
  exit 0
fi

for program in "$@"; do
  needed="$(needed_of "$program")"
  [[ -n "$needed" ]] || fail "no NEEDED entries read from $program"
  for library in libproj libxlsxwriter libgsf libgobject libgio libxml2 libminizip libcrypto libQt6PrintSupport; do
    if grep -q "^$library\." <<<"$needed"; then
      fail "$program loads $library at start"
    fi
  done
  echo "$(basename "$program"): $(tr '\n' ' ' <<<"$needed")"
done
