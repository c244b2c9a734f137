#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program in Release with Debian's build flags, makes the
# Debian package build-release/tarvelio_VERSION_ARCH.deb and installs it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run package
cd "$here"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset release -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build --preset release -j"$(nproc)"
(cd build-release && cpack >/dev/null)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)"
deb="$here/build-release/tarvelio_${version}_$(dpkg --print-architecture).deb"
echo "Built $deb"
sudo=()
((EUID == 0)) || sudo=(sudo)
"${sudo[@]}" apt-get install -y "$deb"
