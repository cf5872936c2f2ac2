#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, moves the installed tree away
# from where it was installed, and checks that the program runs from there,
# finds what it needs, and that the desktop files pass their validators.
set -euo pipefail
source_dir="$1"
build_dir="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/stage" cmake --install "$build_dir" --prefix /usr >/dev/null
# Another root than the one installed into: nothing may point back.
mv "$work/stage" "$work/moved"
root="$work/moved/usr"
bin="$root/bin/tessarovinda"
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -x "$bin" ]] || fail "no executable at $bin"
# The window, report and plot run in the window's program, among the private
# programs; the commands that draw nothing in tessarovinda, without Qt.
[[ -x "$root/libexec/tessarovinda/tessarovinda-gui" ]] || fail "no window's program in $root/libexec/tessarovinda"
if objdump -p "$bin" | awk '$1 == "NEEDED" {print $2}' | grep -q '^libQt'; then
  fail "$bin loads Qt at start"
fi
[[ "$("$bin" --version)" == "Tessarovinda $version" ]] || fail "--version"
"$bin" compute "$source_dir/examples/link-traverse.txt" | grep -q "Closing Ratio :" || fail "compute"
# The plot needs the base drawing: found in the moved share folder.
[[ -s "$root/share/tessarovinda/Drawing_bm_tbm.dxf" ]] || fail "base drawing not installed"
grep -q '^## Command line$' "$root/share/tessarovinda/manual.md" || fail "user manual not installed"
# The translations, found by the moved program in its own share folder.
for language in th en; do
  [[ -s "$root/share/tessarovinda/translations/tessarovinda_$language.qm" ]] || fail "translation $language not installed"
done
"$bin" export "$source_dir/examples/link-traverse.txt" "$work/th.csv" --language th || fail "export --language th"
grep -q "การคำนวณวงรอบ" "$work/th.csv" || fail "the Thai workbook's title"
"$bin" plot "$source_dir/examples/link-traverse.txt" --dxf "$work/plot.dxf" || fail "plot from the installed tree"
grep -q "Traverse_BM" "$work/plot.dxf" || fail "plot drawing"
# A command that succeeds prints nothing on standard error, also where no
# runtime folder is set (cron, su).
for command in "report $source_dir/examples/link-traverse.txt --pdf $work/r.pdf" \
  "plot $source_dir/examples/link-traverse.txt --png $work/p.png"; do
  # shellcheck disable=SC2086
  env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM "$bin" $command 2>"$work/err" || fail "$command"
  [[ ! -s "$work/err" ]] || fail "$command wrote on standard error: $(cat "$work/err")"
done

app=org.tessarovinda.Tessarovinda
desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml" >/dev/null || fail "metainfo"
for size in 16 32 48 64 128 256; do
  [[ -s "$root/share/icons/hicolor/${size}x${size}/apps/$app.png" ]] || fail "icon $size"
  [[ -s "$root/share/icons/hicolor/${size}x${size}/mimetypes/application-x-tessarovinda-traverse.png" ]] ||
    fail "document icon $size"
done

# The file type: the MIME database builds from our package file and its
# magic names the application header's signature and name.
mime="$work/mime"
mkdir -p "$mime/packages"
cp "$root/share/mime/packages/$app.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q "application/x-tessarovinda-traverse" "$mime/globs2" || fail "glob"
grep -aq "2001 by Quennelvorastin" "$mime/magic" || fail "magic"
grep -aq "Tessarovinda" "$mime/magic" || fail "magic name"
# The magic offsets are those of the file the program writes.
sig="$(dd if="$source_dir/examples/link-traverse.trv" bs=1 skip=516 count=24 2>/dev/null | tail -c 23)"
[[ "$sig" == "2001 by Quennelvorastin" ]] || fail "signature offset"

# The manual page renders and documents every command of --help.
page="$root/share/man/man1/tessarovinda.1.gz"
[[ -s "$page" ]] || fail "manual page"
rendered="$(MANWIDTH=200 man -l "$page" 2>&1)"
"$bin" --help | sed -n 's/^  tessarovinda \([a-z-][a-z-]*\).*/\1/p' | sort -u | while read -r command; do
  grep -q "tessarovinda $command" <<<"$rendered" || fail "manual page lacks $command"
done
echo "installed tree at a moved root: ok"
