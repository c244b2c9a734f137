#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program in Release and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session" >&2
    exit 1
fi
"$here/scripts/install-deps.sh" run
cd "$here"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target tarvelio
exec "$here/build-release/window/tarvelio"
