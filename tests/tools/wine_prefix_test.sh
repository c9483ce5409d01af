#!/usr/bin/env bash
# The Wine prefix of the test command and tools/wine-env: a wineboot that
# fails leaves its half-made folder, which is removed and made once more (and
# noted); a prefix left half made by a killed run, system.reg and all, is
# made anew; a made one is kept; two failures fail. A desktop's copy is taken
# only when it was copied whole.
#   wine_prefix_test.sh SOURCE_DIR
set -u
src=$1
# shellcheck source=tests/tools/stand_in.sh
. "$src/tests/tools/stand_in.sh"

# A stand-in for wineboot that plays the plan, one line a start: "fail"
# leaves what a failed first wineboot left (a system.reg of 244 bytes and a
# file of its own) and exits 1; "make" writes a whole prefix and exits 0.
mkdir "$tmp/bin"
cat >"$tmp/bin/wineboot" <<'STUB'
#!/usr/bin/env bash
n=$(($(cat "$PLAN.starts" 2>/dev/null || echo 0) + 1))
echo "$n" >"$PLAN.starts"
what=$(sed -n "${n}p" "$PLAN")
case $what in
    fail)
        head -c 244 /dev/zero >"$WINEPREFIX/system.reg"
        touch "$WINEPREFIX/left-by-start-$n"
        echo "wine: could not load kernel32.dll, status c0000135"
        exit 1 ;;
    make)
        head -c 100000 /dev/zero >"$WINEPREFIX/system.reg"
        mkdir -p "$WINEPREFIX/drive_c/windows"
        exit 0 ;;
esac
exit 2
STUB
# The server's only part here: it has nothing to wait for or end.
printf '#!/usr/bin/env bash\nexit 0\n' >"$tmp/bin/wineserver"
chmod +x "$tmp/bin/wineboot" "$tmp/bin/wineserver"

# shellcheck source=tools/wine-setup.sh
. "$src/tools/wine-setup.sh"
ws_say() { echo "$*" >>"$tmp/said"; }
exec {ws_lock_fd}>/dev/null

# make CASE PLAN...: makes the case's prefix (what is there already stays);
# sets status, starts and logged (lines in the prefix log).
make() {
    local name=$1
    new_plan "$@"
    ws_logdir="$tmp/$name.logs"
    mkdir -p "$ws_logdir"
    export WINEPREFIX="$tmp/$name.prefix"
    export TALLOWIN_WINE_PREFIX_LOG="$ws_logdir/prefix-retries.log"
    PATH="$tmp/bin:$PATH" ws_create_prefix
    status=$?
    starts=$(cat "$PLAN.starts" 2>/dev/null || echo 0)
    logged=0
    [ -f "$TALLOWIN_WINE_PREFIX_LOG" ] && logged=$(wc -l <"$TALLOWIN_WINE_PREFIX_LOG")
}

make fresh make
[ "$status-$starts-$logged" = "0-1-0" ] || fail "fresh: $status-$starts-$logged"
ws_is_made "$WINEPREFIX" || fail "fresh: not marked made"

make fails-once fail make
[ "$status-$starts-$logged" = "0-2-1" ] || fail "fails-once: $status-$starts-$logged"
ws_is_made "$WINEPREFIX" || fail "fails-once: not marked made"
[ -e "$WINEPREFIX/left-by-start-1" ] && fail "fails-once: the half-made folder was kept"
grep -q "wineboot -i failed (wine: could not load kernel32.dll, status c0000135): the half-made prefix .* removed and made again" \
    "$TALLOWIN_WINE_PREFIX_LOG" || fail "fails-once: the log says $(cat "$TALLOWIN_WINE_PREFIX_LOG")"

make fails-twice fail fail make
[ "$status-$starts-$logged" = "1-2-1" ] || fail "fails-twice: $status-$starts-$logged"
[ -e "$WINEPREFIX" ] && fail "fails-twice: a half-made prefix was left"

# A run killed while wineboot ran: system.reg is there, the mark is not.
mkdir -p "$tmp/killed.prefix"
head -c 244 /dev/zero >"$tmp/killed.prefix/system.reg"
touch "$tmp/killed.prefix/left-by-the-killed-run"
make killed make
[ "$status-$starts-$logged" = "0-1-0" ] || fail "killed: $status-$starts-$logged"
[ -e "$WINEPREFIX/left-by-the-killed-run" ] && fail "killed: the half-made prefix was taken"
ws_is_made "$WINEPREFIX" || fail "killed: not marked made"

# Made already (the fresh one): wineboot is not run.
make fresh
[ "$status-$starts" = "0-0" ] || fail "made: $status-$starts"

# A desktop's copy: a whole one is kept, one cut short is copied again.
from="$tmp/fresh.prefix"
ws_copy_prefix "$from" "$tmp/copy-1" || fail "copy: failed"
ws_is_made "$tmp/copy-1" || fail "copy: the copy is not made"
touch "$tmp/copy-1/kept"
ws_copy_prefix "$from" "$tmp/copy-1"
[ -e "$tmp/copy-1/kept" ] || fail "copy: a made copy was copied again"
mkdir -p "$tmp/copy-2" && touch "$tmp/copy-2/cut-short"
ws_copy_prefix "$from" "$tmp/copy-2"
[ -e "$tmp/copy-2/cut-short" ] && fail "copy: a copy cut short was taken"
ws_is_made "$tmp/copy-2" || fail "copy: not copied again"

echo "PASS"
