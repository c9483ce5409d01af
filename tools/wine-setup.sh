# Sourced by run-tests, tools/wine-env and demo: the private X displays and the
# build tree's own Wine prefixes that the Windows programs run in, and their
# teardown.
#
#   wine_setup_start BUILD-DIR LOG-DIR [PREFIX]
#       Starts Xvfb on a free display, prepares the prefix (default
#       BUILD-DIR/win/wineprefix) and starts one persistent wineserver for it;
#       exports DISPLAY, WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES,
#       TALLOWIN_WINE_RETRY_LOG (for tools/wine-run, in LOG-DIR) and
#       TALLOWIN_WINE_PREFIX_LOG (a prefix made again, in LOG-DIR). With
#       ws_use_display=1 set beforehand it uses the caller's DISPLAY instead of
#       an Xvfb of its own. Returns non-zero (having said why) when any of it
#       fails.
#       With ws_desktops=N (default 1) it sets up N desktops, so that N tests
#       with real windows can run side by side: desktop 0 is the one above,
#       each other one an Xvfb of its own with a copy of the prefix
#       (PREFIX-1, ...) and a wineserver of its own, since windows, the
#       cursor and the foreground are a server's and a display's. It writes
#       them to PREFIX.desktops (tools/desktop-env.sh reads them) with the
#       file of resources that tells ctest how many there are, and exports
#       TALLOWIN_DESKTOPS_DIR.
#   ctest_on_desktops ARGS...
#       ctest ARGS with one test with windows on each desktop at a time and
#       one more slot for the tests without windows.
#   wine_setup_stop
#       Ends the wineservers (and with them every Wine process of the
#       prefixes) and the Xvfbs that wine_setup_start started. Safe to call
#       more than once.
#
# Only one run at a time may use a prefix: a second one would share, and at its
# end kill, the first one's wineserver. A lock file beside the prefix keeps a
# second run out (and out of its copies).

ws_xvfb_pids=()
ws_server_prefixes=()
ws_lock_fd=""
ws_logdir=""
ws_use_display=${ws_use_display:-}
ws_desktops=${ws_desktops:-1}

# Xvfb and a first wineboot are slow on a busy machine.
ws_display_wait_tenths=300

ws_say() { printf '==> %s\n' "$*" >&2; }

# Two monitors, so that the program is tested on a game that is not on the
# primary display: one X screen holding both, split into RandR monitors that
# Wine reads through Xinerama (its own RandR path would see one output). The
# primary 1920 x 1080 is Windows' (0, 0); the second, 1280 x 1024, stands left
# of it with its top edges level, at (-1280, 0) in Windows' coordinates.
ws_screen_size=3200x1080
ws_monitors=("*TallowinPrimary 1920/508x1080/286+1280+0 screen"
             "TallowinSecond 1280/338x1024/271+0+0 none")

# ws_log NAME N: desktop N's log NAME (desktop 0's without a number).
ws_log() {
    if [ "$2" -eq 0 ]; then
        echo "$ws_logdir/$1.log"
    else
        echo "$ws_logdir/$1-$2.log"
    fi
}

# ws_start_display N: an Xvfb for desktop N; sets ws_display to its name.
ws_start_display() {
    local n=$1 fdfile pid
    fdfile=$(ws_log xvfb-display "$n")
    rm -f "$fdfile"
    # The lock must not outlive this run in a child that is left behind.
    # -noreset: the monitors set below would go with a server reset, which
    # happens whenever its last client leaves.
    Xvfb -displayfd 9 -screen 0 "${ws_screen_size}x24" -nolisten tcp -noreset 9>"$fdfile" \
        >"$(ws_log xvfb "$n")" 2>&1 {ws_lock_fd}>&- &
    pid=$!
    ws_xvfb_pids+=("$pid")
    local i
    for ((i = 0; i < ws_display_wait_tenths; ++i)); do
        [ -s "$fdfile" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$fdfile" ]; then
        ws_say "Xvfb did not start (see $(ws_log xvfb "$n"))"
        return 1
    fi
    ws_display=":$(head -1 "$fdfile" | tr -d '[:space:]')"
    ws_say "Xvfb on $ws_display (pid $pid)"
    local m words xrandr_log
    xrandr_log=$(ws_log xrandr "$n")
    rm -f "$xrandr_log"
    for m in "${ws_monitors[@]}"; do
        read -r -a words <<<"$m"
        if ! DISPLAY=$ws_display xrandr --setmonitor "${words[@]}" >>"$xrandr_log" 2>&1 {ws_lock_fd}>&-; then
            ws_say "could not set the monitors (see $xrandr_log)"
            return 1
        fi
    done
}

# A prefix is made when this file is in it: written once wineboot has
# finished and its server has ended, so that a prefix left half made (a run
# killed while wineboot ran, or a wineboot that failed) is never taken for a
# made one. system.reg alone says nothing: wineboot writes one of 244 bytes
# first.
ws_made_mark=.tallowin-made

# ws_is_made PREFIX
ws_is_made() {
    [ -f "$1/$ws_made_mark" ]
}

# ws_remove_half_made PREFIX: ends a server left for it, removes the folder.
ws_remove_half_made() {
    [ -e "$1" ] || return 0
    ws_say "removing the half-made Wine prefix $1"
    WINEPREFIX=$1 wineserver -k >/dev/null 2>&1 {ws_lock_fd}>&- || true
    WINEPREFIX=$1 wineserver -w >/dev/null 2>&1 {ws_lock_fd}>&- || true
    rm -rf "$1"
}

# A new prefix is made under a short-lived server, which is then let end:
# made under the persistent one, it comes up with its services started twice.
# wineboot failed now and then on a busy machine, leaving the prefix half
# made ("could not load kernel32.dll, status c0000135"; the same command in
# a new folder a minute later worked): the folder is then removed and made
# once more, and the file TALLOWIN_WINE_PREFIX_LOG names gets a line, as
# tools/wine-run notes a start made again.
ws_create_prefix() {
    ws_is_made "$WINEPREFIX" && return 0
    local attempt log
    for attempt in 1 2; do
        ws_remove_half_made "$WINEPREFIX"
        ws_say "creating the Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        log="$ws_logdir/wineboot-$attempt.log"
        # No program may start until this server has gone, or it would meet
        # it shutting down.
        if wineboot -i >"$log" 2>&1 </dev/null {ws_lock_fd}>&- && wineserver -w {ws_lock_fd}>&-; then
            touch "$WINEPREFIX/$ws_made_mark"
            return 0
        fi
        if [ "$attempt" -eq 1 ]; then
            local line
            line="$(date '+%F %T') wineboot -i failed ($(ws_last_words "$log")): the half-made prefix $WINEPREFIX removed and made again"
            ws_say "$line"
            if [ -n "${TALLOWIN_WINE_PREFIX_LOG:-}" ]; then
                printf '%s\n' "$line" >>"$TALLOWIN_WINE_PREFIX_LOG"
            fi
        fi
    done
    ws_say "wineboot failed twice (see $log)"
    ws_remove_half_made "$WINEPREFIX"
    return 1
}

# ws_last_words LOG: the log's last line that says something, for a summary.
ws_last_words() {
    local words
    words=$(grep -v '^[[:space:]]*$' "$1" 2>/dev/null | tail -1 | cut -c1-160)
    echo "${words:-nothing written}"
}

# ws_copy_prefix FROM TO: TO becomes a copy of the made prefix FROM, unless it
# is a made one already. The copy is made beside it and renamed when whole.
ws_copy_prefix() {
    local from=$1 to=$2
    ws_is_made "$to" && return 0
    rm -rf "$to" "$to.partial"
    cp -a "$from" "$to.partial" && mv "$to.partial" "$to"
}

# One server for the rest of the run. Debian's wineserver ends the moment its
# last client exits; a program that starts just then fails with "recvmsg:
# Connection reset by peer". -p keeps it up until wine_setup_stop, which also
# has it write the registry out.
ws_start_server() {
    if ! wineserver -p {ws_lock_fd}>&-; then
        ws_say "could not start a persistent wineserver for $WINEPREFIX"
        return 1
    fi
    ws_server_prefixes+=("$WINEPREFIX")
}

# Under a short-lived server too: the X11 options are read when the desktop
# starts, and the first program of a server starts it.
ws_set_x11_options() {
    # No window manager on Xvfb: Wine draws the frames and title bars itself.
    # UseXRandR=N: Wine then takes the monitors from Xinerama, which shows the
    # two set above.
    local value
    rm -f "$ws_logdir/wine-reg.log"
    for value in Decorated UseXRandR; do
        if ! wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /t REG_SZ /d N /f \
            >>"$ws_logdir/wine-reg.log" 2>&1 </dev/null {ws_lock_fd}>&-; then
            ws_say "could not set $value=N (see $ws_logdir/wine-reg.log)"
            return 1
        fi
    done
    wineserver -w
}

# ws_prepare_prefix N: desktop N's first program.
ws_prepare_prefix() {
    # The first programs start the prefix's services and desktop, which then
    # live as long as the server and keep the standard output they were given.
    # Were that a pipe (ctest reads the output of discovery and of every test),
    # its reader would wait for them until its time-out; start them here,
    # writing to a log.
    if ! wine cmd /c exit >"$(ws_log wine-services "$1")" 2>&1 </dev/null {ws_lock_fd}>&-; then
        ws_say "Wine could not start a program (see $(ws_log wine-services "$1"))"
        return 1
    fi
}

# The caller's display, for a run that someone watches.
ws_check_display() {
    if [ -z "${DISPLAY:-}" ]; then
        ws_say "no DISPLAY to show the windows on"
        return 1
    fi
    ws_say "using the display $DISPLAY"
}

# ws_end_leftover_server: with the lock held, a server still up for this
# prefix is left over from a run that was killed: end it, and the processes
# it still serves.
ws_end_leftover_server() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}

# ws_add_desktop PREFIX N: desktop N beside desktop 0, on a copy of its
# prepared prefix (kept between runs; the copy is what wineboot would make,
# in a second rather than twenty).
ws_add_desktop() {
    local prefix=$1 n=$2
    local copy=$prefix-$n
    (
        export WINEPREFIX=$copy
        ws_is_made "$copy" && ws_end_leftover_server
        ws_copy_prefix "$prefix" "$copy"
    ) || { ws_say "could not copy the Wine prefix to $copy"; return 1; }
    ws_start_display "$n" || return 1
    local display=$ws_display
    WINEPREFIX=$copy DISPLAY=$display ws_start_server || return 1
    WINEPREFIX=$copy DISPLAY=$display ws_prepare_prefix "$n" || return 1
    ws_note_desktop "$n" "$display" "$copy"
}

# ws_note_desktop N DISPLAY PREFIX: where desktop N is, for tools/desktop-env.sh.
ws_note_desktop() {
    printf 'DISPLAY=%s\nWINEPREFIX=%s\n' "$2" "$3" >"$TALLOWIN_DESKTOPS_DIR/$1.env"
}

# ws_write_desktops PREFIX: desktop 0's entry and ctest's file of resources,
# one "desktop" of one slot per desktop.
ws_write_desktops() {
    local n ids=()
    ws_note_desktop 0 "$DISPLAY" "$WINEPREFIX"
    for ((n = 0; n < ws_desktops; ++n)); do
        ids+=("{\"id\": \"$n\", \"slots\": 1}")
    done
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktop": [%s]}]}\n' \
        "$(IFS=,; echo "${ids[*]}")" >"$TALLOWIN_DESKTOPS_DIR/resources.json"
}

wine_setup_start() {
    local build=$1
    ws_logdir=$2
    local prefix=${3:-$build/win/wineprefix}
    mkdir -p "$(dirname "$prefix")" "$ws_logdir"
    exec {ws_lock_fd}>"$prefix.lock"
    if ! flock -n "$ws_lock_fd"; then
        ws_say "another run is using $prefix; try again when it has ended"
        exec {ws_lock_fd}>&-
        ws_lock_fd=""
        return 1
    fi
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Where tools/wine-run notes each program it had to start again.
    export TALLOWIN_WINE_RETRY_LOG="$ws_logdir/wine-retries.log"
    rm -f "$TALLOWIN_WINE_RETRY_LOG"
    # Where a prefix that had to be made again is noted.
    export TALLOWIN_WINE_PREFIX_LOG="$ws_logdir/wine-prefix-retries.log"
    rm -f "$TALLOWIN_WINE_PREFIX_LOG"
    export TALLOWIN_DESKTOPS_DIR="$prefix.desktops"
    rm -rf "$TALLOWIN_DESKTOPS_DIR"
    mkdir -p "$TALLOWIN_DESKTOPS_DIR"
    ws_end_leftover_server
    # Someone watching sees one display.
    [ -n "$ws_use_display" ] && ws_desktops=1
    if [ -n "$ws_use_display" ]; then
        ws_check_display || return 1
    else
        ws_start_display 0 || return 1
        export DISPLAY=$ws_display
    fi
    ws_create_prefix && ws_set_x11_options || return 1
    local n
    for ((n = 1; n < ws_desktops; ++n)); do
        ws_add_desktop "$prefix" "$n" || return 1
    done
    ws_start_server && ws_prepare_prefix 0 && ws_write_desktops
}

ctest_on_desktops() {
    ctest -j"$((ws_desktops + 1))" --resource-spec-file "$TALLOWIN_DESKTOPS_DIR/resources.json" "$@"
}

wine_setup_stop() {
    local p
    for p in "${ws_server_prefixes[@]}"; do
        WINEPREFIX=$p wineserver -k >/dev/null 2>&1 || true
    done
    for p in "${ws_server_prefixes[@]}"; do
        WINEPREFIX=$p wineserver -w >/dev/null 2>&1 || true
    done
    ws_server_prefixes=()
    for p in "${ws_xvfb_pids[@]}"; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    ws_xvfb_pids=()
    if [ -n "$ws_lock_fd" ]; then
        exec {ws_lock_fd}>&-
        ws_lock_fd=""
    fi
}
