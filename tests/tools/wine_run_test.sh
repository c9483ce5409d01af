#!/usr/bin/env bash
# The Windows tests' launcher starts a program once more only when Wine ended
# at once, failing, having written nothing; everything else passes through
# unchanged: output, the stream it was written to, and the status.
#   wine_run_test.sh SOURCE_DIR
set -u
src=$1
# shellcheck source=tests/tools/stand_in.sh
. "$src/tests/tools/stand_in.sh"

# A stand-in for wine that plays the script in $tmp/plan, one line a start:
# "silent N" exits N writing nothing, "say N" writes a line to each stream and
# exits N, "slow N" sleeps 1.2 s first and exits N silently.
mkdir "$tmp/bin"
cat >"$tmp/bin/wine" <<'STUB'
#!/usr/bin/env bash
n=$(($(cat "$PLAN.starts" 2>/dev/null || echo 0) + 1))
echo "$n" >"$PLAN.starts"
read -r what code < <(sed -n "${n}p" "$PLAN")
case $what in
    silent) exit "$code" ;;
    say) echo "out of start $n: $*"; echo "err of start $n" >&2; exit "$code" ;;
    slow) sleep 1.2; exit "$code" ;;
esac
STUB
chmod +x "$tmp/bin/wine"

# run CASE PLAN...: runs the launcher on a fresh plan; sets status, starts,
# out, err and logged (lines of the retry log).
run() {
    local name=$1
    new_plan "$@"
    TALLOWIN_WINE_RETRY_LOG="$tmp/$name.retries" PATH="$tmp/bin:$PATH" \
        "$src/tools/wine-run" prog.exe --arg >"$tmp/$name.out" 2>"$tmp/$name.err"
    status=$?
    starts=$(cat "$PLAN.starts")
    out=$(cat "$tmp/$name.out")
    err=$(cat "$tmp/$name.err")
    logged=0
    [ -f "$tmp/$name.retries" ] && logged=$(wc -l <"$tmp/$name.retries")
}

# What each plan ends in: status, starts made, lines in the retry log.
while IFS='|' read -r name want plan; do
    # shellcheck disable=SC2086
    run "$name" $plan
    [ "$status-$starts-$logged" = "$want" ] ||
        fail "$name: status $status, $starts starts, $logged logged; wanted $want"
done <<'CASES'
passes|0-1-0|say_0
fails-saying|3-1-0|say_3 say_0
slow-silent|1-1-0|slow_1 say_0
silent-once|0-2-1|silent_5 say_0
silent-twice|6-2-1|silent_5 silent_6 say_0
CASES

run passes "say 0"
[ "$out" = "out of start 1: prog.exe --arg" ] || fail "stdout not passed through: $out"
[ "$err" = "err of start 1" ] || fail "stderr not passed through: $err"

run silent-once "silent 5" "say 0"
[ "$out" = "out of start 2: prog.exe --arg" ] || fail "second start's stdout: $out"
grep -q "status 5 after .* ms, nothing written: started again: prog.exe --arg" <<<"$err" ||
    fail "the start again is not said: $err"

echo "PASS"
