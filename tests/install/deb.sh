#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of this build: its name, computed and declared dependencies, a stripped
# program, the copyright file and the changelog, no lintian error or warning, dependencies that
# resolve here, and contents that start the program from a root of their own, where the desktop
# entry's command and icon resolve.
# Usage: deb.sh CPACK BUILD-FOLDER VERSION
here="$(dirname "$0")"
source "$here/../e2e/lib.sh"
source "$here/lib.sh"
need_tools lintian dpkg-deb dpkg-parsechangelog dpkg-shlibdeps file
cpack="$1" build="$2" version="$3"

"$cpack" --config "$build/CPackConfig.cmake" -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
    { cat "$E2E_TMP/cpack.log"; fail "cpack"; }
deb="$E2E_TMP/out/tarvelio_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb"), only: $(ls "$E2E_TMP/out")"

depends="$(dpkg-deb --field "$deb" Depends)"
for package in fonts-liberation libcups2 libqt6widgets6 libc6; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
# Printing is the program's own conversation with the print server, not Qt's.
[[ "$depends" != *libqt6printsupport* ]] || fail "Depends names Qt Print Support: $depends"
[[ "$(dpkg-deb --field "$deb" Recommends)" == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n"

root="$E2E_TMP/root"
dpkg-deb --extract "$deb" "$root"
check_files "$root/usr"
file --brief "$root/usr/bin/tarvelio" | grep -q ', stripped' || fail "the program is not stripped"
changelog_version="$(zcat "$root/usr/share/doc/tarvelio/changelog.gz" | dpkg-parsechangelog --file - --show-field Version)"
[[ "$changelog_version" == "$version" ]] || fail "the changelog's latest version is $changelog_version"

lintian --fail-on error,warning "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
    { cat "$E2E_TMP/lintian.log"; fail "lintian"; }

apt-get install --simulate "$deb" >"$E2E_TMP/apt.log" 2>&1 || { cat "$E2E_TMP/apt.log"; fail "its dependencies do not resolve"; }
grep -q '^Remv ' "$E2E_TMP/apt.log" && { cat "$E2E_TMP/apt.log"; fail "installing it would remove packages"; }

entry="$root/usr/share/applications/org.tarvelio.Tarvelio.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[[ "$(PATH="$root/usr/bin" command -v "${exec_line%% *}")" == "$root/usr/bin/tarvelio" ]] ||
    fail "the desktop entry's Exec=$exec_line is not the packaged program"
icon="$(sed -n 's/^Icon=//p' "$entry")"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [[ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ]] || fail "no $size icon named $icon"
done
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon named $icon"

check_metadata "$root/usr"
check_starts "$root/usr"
echo "PASS"
