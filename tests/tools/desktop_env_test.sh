#!/usr/bin/env bash
# The Windows tests' launchers put a test with windows on the desktop ctest
# gave it (desktop 0 when ctest gave none), never two tests on one desktop at
# once, and leave any other test where it is; a process the test leaves
# running does not keep its desktop.
#   desktop_env_test.sh SOURCE_DIR
set -u
src=$1
# shellcheck source=tests/tools/stand_in.sh
. "$src/tests/tools/stand_in.sh"

export TALLOWIN_DESKTOPS_DIR="$tmp/desktops"
mkdir "$TALLOWIN_DESKTOPS_DIR"
for n in 0 1 2; do
    printf 'DISPLAY=:%s\nWINEPREFIX=/prefix-%s\n' "$((n + 10))" "$n" >"$TALLOWIN_DESKTOPS_DIR/$n.env"
done
unset CTEST_RESOURCE_GROUP_0_DESKTOP TALLOWIN_NEEDS_DESKTOP
export DISPLAY=:99 WINEPREFIX=/own

# A stand-in for wine that says where it runs.
mkdir "$tmp/bin"
printf '#!/usr/bin/env bash\necho "$DISPLAY $WINEPREFIX"\n' >"$tmp/bin/wine"
chmod +x "$tmp/bin/wine"

# Where each launcher puts a test: GROUP (ctest's words), NEEDS, expected.
while IFS='|' read -r name group needs want; do
    for launcher in "tools/on-desktop $tmp/bin/wine" "tools/wine-run prog.exe"; do
        # shellcheck disable=SC2086
        got=$(CTEST_RESOURCE_GROUP_0_DESKTOP=$group TALLOWIN_NEEDS_DESKTOP=$needs \
            PATH="$tmp/bin:$PATH" "$src"/$launcher 2>&1)
        [ "$got" = "$want" ] || fail "$name through ${launcher%% *}: ran at '$got', wanted '$want'"
    done
done <<'CASES'
given-by-ctest|id:2,slots:1||:12 /prefix-2
given-first|id:0,slots:1|1|:10 /prefix-0
needed-without-ctest||1|:10 /prefix-0
not-needed|||:99 /own
CASES

# A desktop that was not set up fails the test, saying so.
rm "$TALLOWIN_DESKTOPS_DIR/1.env"
if out=$(CTEST_RESOURCE_GROUP_0_DESKTOP=id:1,slots:1 "$src/tools/on-desktop" true 2>&1); then
    fail "a test ran on desktop 1, which is not set up"
fi
grep -q "desktop 1 is not set up" <<<"$out" || fail "the missing desktop is not said: $out"

# Two tests on one desktop run one after the other: the second starts only
# when the first has ended.
order="$tmp/order"
TALLOWIN_NEEDS_DESKTOP=1 "$src/tools/on-desktop" bash -c \
    "echo first-begins >>'$order'; sleep 0.5; echo first-ends >>'$order'" &
first=$!
for _ in $(seq 100); do
    [ -s "$order" ] && break
    sleep 0.05
done
[ -s "$order" ] || fail "the first test never began"
TALLOWIN_NEEDS_DESKTOP=1 "$src/tools/on-desktop" bash -c "echo second >>'$order'"
wait "$first"
[ "$(tr '\n' ' ' <"$order")" = "first-begins first-ends second " ] ||
    fail "two tests shared desktop 0: $(tr '\n' ' ' <"$order")"

# A process the test started and left behind (as a Wine service outlives the
# program that started it) does not hold the desktop.
TALLOWIN_NEEDS_DESKTOP=1 "$src/tools/on-desktop" bash -c \
    "sleep 30 >/dev/null 2>&1 & echo \$! >'$tmp/left'"
exec {probe}>"$TALLOWIN_DESKTOPS_DIR/0.lock"
held=0
flock -n "$probe" || held=1
kill "$(cat "$tmp/left")" 2>/dev/null
[ "$held" -eq 0 ] || fail "desktop 0 is still held after its test ended"

echo "PASS"
