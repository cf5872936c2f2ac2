#!/usr/bin/env bash
# The programs given load at start only what the window needs: the libraries
# of geographic coordinates, workbook export and printing are opened on first
# use (ui/ondemand), so none of them, nor what they bring, is in the list the
# dynamic loader reads at start.
set -euo pipefail
objdump="$1"
shift
for program in "$@"; do
  needed="$("$objdump" -p "$program" | awk '$1 == "NEEDED" {print $2}')"
  [[ -n "$needed" ]] || { echo "FAIL: no NEEDED entries read from $program" >&2; exit 1; }
  for library in libproj libxlsxwriter libgsf libgobject libgio libxml2 libminizip libcrypto libQt6PrintSupport; do
    if grep -q "^$library\." <<<"$needed"; then
      echo "FAIL: $program loads $library at start" >&2
      exit 1
    fi
  done
  echo "$(basename "$program"): $(tr '\n' ' ' <<<"$needed")"
done
