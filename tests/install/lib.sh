# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of an installed tree, shared by the install and the package tests. Source it after
# tests/e2e/lib.sh.
need_tools desktop-file-validate appstreamcli man xprop

# The files under a prefix, as paths relative to it, sorted.
installed_files() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

# Every file the install rules promise, and nothing else.
check_files() { # prefix
    local diff
    diff="$(diff <(LC_ALL=C sort "$(dirname "${BASH_SOURCE[0]}")/expected-files.txt") <(installed_files "$1"))" ||
        fail "the installed files differ from the expected ones (< missing, > unexpected):
$diff"
}

# The desktop entry, the metainfo and the manual page pass their validators without a remark.
check_metadata() { # prefix
    local share="$1/share" out
    local entry
    for entry in org.tarvelio.Tarvelio org.tarvelio.Wyniki; do
        out="$(desktop-file-validate "$share/applications/$entry.desktop" 2>&1)" ||
            fail "desktop-file-validate: $out"
        [[ -z "$out" ]] || fail "desktop-file-validate: $out"
    done
    out="$(appstreamcli validate --no-net --strict "$share/metainfo/org.tarvelio.Tarvelio.metainfo.xml" 2>&1)" ||
        fail "appstreamcli validate: $out"
    local page text
    for page in "$share/man/man1/tarvelio.1.gz" "$share/man/pl/man1/tarvelio.1.gz"; do
        out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)" ||
            fail "man: $out"
        [[ -z "$out" ]] || fail "the manual page $page has warnings: $out"
        # In the C locale every letter has a plain stand-in.
        text="$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>&1)" || fail "man: $text"
        [[ "$text" != *warning* ]] || fail "the manual page $page has warnings in the C locale: $text"
        ! LC_ALL=C grep -q '[^ -~]' <<<"$text" || fail "the manual page $page is not plain ASCII in the C locale"
    done
}

# Both manual pages name the guide where it is installed, under the prefix the installed files
# see (the package's /usr where the tree is only unpacked somewhere), as a reader sees the page.
check_guide_named() { # folder the files are in, the prefix they were installed for
    local guide="$2/share/doc/tarvelio/poradnik.md" page text
    [[ -f "$1/share/doc/tarvelio/poradnik.md" ]] || fail "no guide in $1/share/doc/tarvelio"
    for page in "$1/share/man/man1/tarvelio.1.gz" "$1/share/man/pl/man1/tarvelio.1.gz"; do
        text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>&1)" || fail "man: $text"
        grep -qF -- "$guide." <<<"$text" || fail "$page does not name $guide: $(grep -F poradnik <<<"$text")"
    done
}

# The installed program starts, finds its icon in the installed theme and shows its window
# with an icon.
check_starts() { # prefix
    XDG_DATA_DIRS="$1/share:/usr/share" e2e_start "$1/bin/tarvelio"
    e2e_wait_until 5 window_has_icon || fail "the window has no icon"
    kill "$PROGRAM_PID"
}
window_has_icon() { xprop -id "$WID" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = '; }
