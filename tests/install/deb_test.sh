#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks its contents, its
# dependencies, and that Debian's package checker (lintian) finds no error.
set -euo pipefail
build_dir="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
deb="$(ls "$work"/tessarovinda_*.deb)"
[[ -f "$deb" ]] || fail "no package"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-thai-tlwg \
  fonts-dejavu-core fonts-dejavu-extra libc6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "version"
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/tessarovinda \
  ./usr/libexec/tessarovinda/tessarovinda-gui \
  ./usr/share/applications/org.tessarovinda.Tessarovinda.desktop \
  ./usr/share/metainfo/org.tessarovinda.Tessarovinda.metainfo.xml \
  ./usr/share/mime/packages/org.tessarovinda.Tessarovinda.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.tessarovinda.Tessarovinda.svg \
  ./usr/share/man/man1/tessarovinda.1.gz \
  ./usr/share/doc/tessarovinda/copyright \
  ./usr/share/doc/tessarovinda/changelog.gz \
  ./usr/share/tessarovinda/Drawing_bm_tbm.dxf; do
  grep -q " $path\$" <<<"$contents" || fail "package lacks $path"
done
# The changelog's latest entry is this release: a new version needs an entry.
dpkg-deb -x "$deb" "$work/root"
latest="$(zcat "$work/root/usr/share/doc/tessarovinda/changelog.gz" | sed -n 1p)"
[[ "$latest" == "tessarovinda ($version) "* ]] || fail "the changelog has no entry for $version: $latest"
# The fonts of the font packages it depends on (a metapackage's through its
# own dependencies) are enough for the report: a long one laid out with only
# them has the pages and fonts it has with every font of this system.
fonts="$work/fonts"
mkdir -p "$fonts"
font_packages="$(grep -o 'fonts-[a-z0-9.+-]*' <<<"$depends" | sort -u | tr '\n' ' ')"
named_fonts="$font_packages"
for _ in 1 2 3; do # fonts-thai-tlwg, fonts-tlwg-loma, fonts-tlwg-loma-ttf
  for package in $font_packages; do
    font_packages+=" $(dpkg-query -W -f='${Depends}' "$package" 2>/dev/null | grep -o 'fonts-[a-z0-9.+-]*' || true)"
  done
  font_packages="$(tr ' ' '\n' <<<"$font_packages" | sort -u | tr '\n' ' ')"
done
for package in $font_packages; do
  { dpkg -L "$package" 2>/dev/null || true; } | { grep -E '\.(ttf|otf)$' || true; } |
    while read -r file; do ln -sf "$file" "$fonts/"; done
done
[[ -n "$(ls "$fonts")" ]] || fail "no font file in $named_fonts"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$fonts</dir><cachedir>$work/font-cache</cachedir>
<include ignore_missing="yes">/etc/fonts/conf.d</include></fontconfig>
EOF
# 400 stations of a link traverse zig-zagging east: a report of many pages.
python3 - >"$work/long.txt" <<'EOF'
import math
n, e = 1500000.0, 600000.0
print("BM1\t\t\t\t%.3f\t%.3f\n\t" % (n, e - 200.0))
for i in range(1, 399):
    angle = 210 if i == 1 else (120 if i % 2 == 0 else 240)
    print("S%d\t%d.0003%s" % (i, angle, "\t\t\t%.3f\t%.3f" % (n, e) if i == 1 else ""))
    if i < 398:
        az = math.radians(60 if i % 2 == 1 else 120)
        print("\t\t\t150.0")
        n += 150.0 * math.cos(az)
        e += 150.0 * math.sin(az)
print("\t\t90\nBM2")
EOF
report() { QT_QPA_PLATFORM=offscreen "$build_dir/app/tessarovinda" report "$work/long.txt" --pdf "$1"; }
report "$work/all-fonts.pdf" || fail "report with the system's fonts"
FONTCONFIG_FILE="$work/fonts.conf" report "$work/package-fonts.pdf" || fail "report with the package's fonts"
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
used() { pdffonts "$1" | tail -n +3 | awk '{print $1}' | sort -u | tr '\n' ' '; }
[[ "$(pages "$work/all-fonts.pdf")" -gt 2 ]] || fail "the long report has $(pages "$work/all-fonts.pdf") pages"
[[ "$(pages "$work/package-fonts.pdf")" == "$(pages "$work/all-fonts.pdf")" ]] ||
  fail "with only the fonts of ${named_fonts}the report has $(pages "$work/package-fonts.pdf") pages, not $(pages "$work/all-fonts.pdf") (fonts $(used "$work/package-fonts.pdf")instead of $(used "$work/all-fonts.pdf"))"
[[ "$(used "$work/package-fonts.pdf")" == "$(used "$work/all-fonts.pdf")" ]] ||
  fail "the report's fonts with only the package's: $(used "$work/package-fonts.pdf"), with all: $(used "$work/all-fonts.pdf")"
# Errors fail the test; warnings and notes are shown.
lintian --fail-on error "$deb" || fail "lintian found errors"
echo "package $(basename "$deb"): ok"
echo "Depends: $depends"
