#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the named lists in packages/ that are not installed yet.
# Usage: scripts/install-deps.sh LIST...   (run, test, bench)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
missing=()
for list in "$@"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done <"$here/packages/$list.txt"
done
((${#missing[@]} == 0)) && exit 0
source "$(dirname "$0")/as_root.sh"
as_root "Missing packages: ${missing[*]}" \
    "Install them as root: apt-get install --no-install-recommends ${missing[*]}"
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
