# SPDX-License-Identifier: GPL-3.0-or-later
# A private CUPS server for the printing tests, isolated from any system one and from other
# tests: its own configuration, spool and state under E2E_TMP, reached only through its own
# socket. Its queue "PDF" (cups-pdf) is the default printer. Source after lib.sh; needs root.

((EUID == 0)) || { echo "SKIP: a CUPS server of its own needs root"; exit 77; }
need_tools cupsd lpadmin lpstat cupsreject /usr/lib/cups/backend/cups-pdf

# cups-pdf writes every job of root into one folder of the job owner's home as the password file
# gives it, whatever HOME says (sets out), shared by the print tests, whose private servers all
# number their jobs from 1: taken by one run at a time, and removed again at exit where this run
# made it.
cups_pdf_folder() {
    local user owners_home
    user="$(id -un)"
    owners_home="$(getent passwd "$user" | cut -d: -f6)"
    out="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | head -n1)"
    out="${out//\$\{HOME\}/$owners_home}"
    out="${out//\$\{USER\}/$user}"
    exec 9>/tmp/tarvelio-e2e-print.lock
    flock 9
    [[ -d "$out" ]] || E2E_MADE_DIRS+=("$out")
}

cups_running() { lpstat -h "$CUPS_SOCKET" -r 2>/dev/null | grep -q 'is running'; }

# Starts the server, in a folder of E2E_TMP named by the argument ("cups" without one), and sets
# CUPS_SOCKET, CUPSD_PID and CUPS_SPOOL; it is stopped with the other processes at exit.
cups_start() {
    local root="$E2E_TMP/${1:-cups}"
    unset PRINTER LPDEST # the server's default printer, not the caller's
    mkdir -p "$root"/{spool,cache,state,tmp,log}
    # The filters run as the user lp: they pass through to the spool and write temporary files.
    chmod 711 "$E2E_TMP"
    chmod 755 "$root" "$root"/{spool,cache,state,log}
    chmod 1777 "$root/tmp"
    CUPS_SOCKET="$root/cups.sock"
    cat >"$root/cupsd.conf" <<EOF
Listen $CUPS_SOCKET
Browsing No
BrowseLocalProtocols none
DefaultShared No
LogLevel warn
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
# Anyone who can reach the private socket may do anything.
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$root/cups-files.conf" <<EOF
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
EOF
    /usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
    CUPSD_PID=$!
    CUPS_SPOOL="$root/spool"
    E2E_PIDS+=("$CUPSD_PID")
    e2e_wait_until 20 cups_running || { cat "$root/log/"* >&2; fail "the private CUPS server did not start"; }
    # lpadmin warns on every run that printer drivers are deprecated: show its words on failure only.
    local said
    said="$(lpadmin -h "$CUPS_SOCKET" -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>&1 &&
        lpadmin -h "$CUPS_SOCKET" -d PDF 2>&1)" || { echo "$said" >&2; fail "no cups-pdf queue"; }
}

# Starts the program ($program) on a new private server, in the folder named, with a runtime
# folder of its own and any VARIABLE=VALUE given, and answers questions with Enter alone.
cups_start_drilling() { # server folder name, questions, [VARIABLE=VALUE...]
    local name="$1" questions="$2"
    shift 2
    cups_start "$name"
    mkdir -p -m 700 "$E2E_TMP/runtime" # else Qt makes one in the temporary folder
    e2e_start env CUPS_SERVER="$CUPS_SOCKET" XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$@" "$program"
    e2e_click_control BStart # which leaves the focus on the window
    e2e_key $(printf 'Return %.0s' $(seq "$questions"))
}

# "Drukuj i koniec" and Yes to its question; sets PRINT_QUESTION to the question's window.
cups_print_yes() {
    e2e_click_control Bdruk
    PRINT_QUESTION="$(e2e_wait_other_window)"
    e2e_key Return # Yes
}

# A free loopback port, as the system hands them out.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

ipp_printer_up() { ipptool -q "ipp://localhost:$1/ipp/print" get-printer-attributes.test 2>/dev/null; }

# Two driverless printers on loopback ports, each keeping what it is given in a folder of
# E2E_TMP: one that takes PDF (PDF_PRINTER_PORT) and one that takes only PWG raster
# (RASTER_PRINTER_PORT). They announce themselves on a system bus of their own.
ipp_printers_start() {
    need_tools ippeveprinter ipptool dbus-daemon
    local root="$E2E_TMP/ipp"
    mkdir -p "$root/spool"
    cat >"$root/bus.conf" <<EOF2
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$root/bus.sock</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
EOF2
    dbus-daemon --config-file="$root/bus.conf" --nofork >"$root/bus.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_wait_until 10 test -S "$root/bus.sock" || fail "no system bus for the printers"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$root/bus.sock"
    PDF_PRINTER_PORT="$(free_port)"
    RASTER_PRINTER_PORT="$(free_port)"
    ippeveprinter -p "$PDF_PRINTER_PORT" -n localhost -k -r off -d "$root/spool" \
        -f application/pdf,image/pwg-raster EvePdf >"$root/pdf.log" 2>&1 &
    E2E_PIDS+=("$!")
    ippeveprinter -p "$RASTER_PRINTER_PORT" -n localhost -k -r off -d "$root/spool" \
        -f image/pwg-raster EveRaster >"$root/raster.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_wait_until 20 ipp_printer_up "$PDF_PRINTER_PORT" && e2e_wait_until 20 ipp_printer_up "$RASTER_PRINTER_PORT" ||
        { cat "$root/"*.log >&2; fail "the driverless printers did not start"; }
    export PDF_PRINTER_PORT RASTER_PRINTER_PORT
}
