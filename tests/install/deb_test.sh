#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks its contents and
# dependencies.
set -euo pipefail
build_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
deb="$(ls "$work"/tessarovinda_*.deb)"
[[ -f "$deb" ]] || fail "no package"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-thai-tlwg libc6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ "$(dpkg-deb -f "$deb" Version)" == 2.75* ]] || fail "version"
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/tessarovinda \
  ./usr/share/applications/org.tessarovinda.Tessarovinda.desktop \
  ./usr/share/metainfo/org.tessarovinda.Tessarovinda.metainfo.xml \
  ./usr/share/mime/packages/org.tessarovinda.Tessarovinda.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.tessarovinda.Tessarovinda.svg \
  ./usr/share/man/man1/tessarovinda.1; do
  grep -q " $path\$" <<<"$contents" || fail "package lacks $path"
done
echo "package $(basename "$deb"): ok"
echo "Depends: $depends"
