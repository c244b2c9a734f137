#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the locales the tests run under available: the users' Polish one, and an English one
# to compare with (Debian's locales package, then locale-gen). Does nothing when both are there.
set -euo pipefail
wanted=(pl_PL.UTF-8 en_US.UTF-8)
missing=()
for name in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" || missing+=("$name")
done
((${#missing[@]} == 0)) && exit 0
source "$(dirname "$0")/as_root.sh"
as_root "Missing locales: ${missing[*]}" \
    "Enable them in /etc/locale.gen and run locale-gen as root."
for name in "${missing[@]}"; do
    if grep -q "^# *$name UTF-8" /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    elif ! grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
done
"${sudo[@]}" locale-gen >/dev/null
