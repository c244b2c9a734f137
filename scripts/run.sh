#!/bin/bash
# Installs what is missing, builds the program in Release and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DTARVELIO_TESTS=OFF >/dev/null
cmake --build "$here/build-release" -j"$(nproc)" --target tarvelio
exec "$here/build-release/window/tarvelio"
