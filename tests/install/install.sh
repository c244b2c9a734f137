#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` of this build into a prefix of its own: exactly the expected files, a
# desktop entry, metainfo and manual page that validate, and a program that starts from there.
# Usage: install.sh CMAKE BUILD-FOLDER
here="$(dirname "$0")"
source "$here/../e2e/lib.sh"
source "$here/lib.sh"
# A space and a hyphen in it, given relative as a hand-typed `--prefix` often is.
prefix="$E2E_TMP/my prefix-1"
(cd "$E2E_TMP" && "$1" --install "$2" --prefix "my prefix-1") >"$E2E_TMP/install.log" ||
    { cat "$E2E_TMP/install.log"; fail "install"; }
check_files "$prefix"
check_metadata "$prefix"
check_guide_named "$prefix" "$prefix"
check_starts "$prefix"
echo "PASS"
