#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program in Release with Debian's build flags and makes the Debian package
# build-release/tarvelio_VERSION_ARCH.deb, whose path it prints last. Two builds of one commit
# give the same bytes: the time stamps are the last commit's, and no build path reaches the
# program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" ||
        { echo "Not a git checkout: set SOURCE_DATE_EPOCH to the time the package's files should carry." >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# CMake ignores CPPFLAGS: the preprocessor's flags go with the compiler's.
cmake --preset release \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=$here=." \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON >/dev/null
cmake --build --preset release -j"$(nproc)" >/dev/null
(cd build-release && cpack >/dev/null)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)"
echo "$here/build-release/tarvelio_${version}_$(dpkg --print-architecture).deb"
