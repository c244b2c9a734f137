#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, makes the Debian package build-release/tarvelio_VERSION_ARCH.deb
# (scripts/build-package.sh) and installs it, replacing an installed package of the same version.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh" run package
deb="$("$here/scripts/build-package.sh" | tail -n1)"
echo "Built $deb"
source "$here/scripts/as_root.sh"
as_root "Installing the package needs root, and sudo is not installed." \
    "Install it as root: apt-get install --reinstall $deb"
"${sudo[@]}" apt-get install -y --reinstall "$deb"
