#!/usr/bin/env bash
# The batch runner accounts for every test of a program run in one process:
# each verdict by name, a crash or a hang failing the test that ran and the
# rest run in a new process, a program that fails outside its tests failing,
# and a failed test's own output shown.
#   gtest_batch_test.sh SOURCE_DIR
set -u
src=$1
# shellcheck source=tests/tools/stand_in.sh
. "$src/tests/tools/stand_in.sh"

# A stand-in for a GoogleTest program that plays $PLAN: one test a line,
# "NAME WHAT" with WHAT pass, fail, skip, crash (the process dies inside the
# test), hang (sleeps past the limit) or crash-once (crashes on the first start
# only); a last line "exit N" ends the program with N after its tests, and
# "disabled N" has it say it holds N disabled tests. Honours a negative
# --gtest_filter as gtest does, and ends its lines with CR LF as a program
# under Wine does.
cat >"$tmp/prog" <<'STUB'
#!/usr/bin/env bash
echo() { printf '%s\r\n' "$*"; }
skip=":"
case ${1:-} in --gtest_filter=-*) skip=":${1#--gtest_filter=-}:" ;; esac
starts=$(($(cat "$PLAN.starts" 2>/dev/null || printf 0) + 1))
printf '%s\n' "$starts" >"$PLAN.starts"
status=0 disabled=0
while read -r name what; do
    case $name in
        exit) status=$what; continue ;;
        disabled) disabled=$what; continue ;;
    esac
    [[ $skip == *":$name:"* ]] && continue
    echo "[ RUN      ] $name"
    echo "output of $name"
    case $what in
        pass) echo "[       OK ] $name (3 ms)" ;;
        fail) echo "[  FAILED  ] $name, where GetParam() = 1 (5 ms)"; status=1 ;;
        skip) echo "[  SKIPPED ] $name (0 ms)" ;;
        crash) exit 139 ;;
        crash-once) [ "$starts" -eq 1 ] && exit 134; echo "[       OK ] $name (1 ms)" ;;
        hang) sleep 30 ;;
    esac
done <"$PLAN"
[ "$status" -eq 1 ] && echo "[  FAILED  ] summary line (no time)"
[ "$disabled" -gt 0 ] && echo "  YOU HAVE $disabled DISABLED TESTS"
exit "$status"
STUB
chmod +x "$tmp/prog"

# run CASE LINE...: runs the runner on a plan of LINEs (blanks as _); sets
# status, starts, out and results (the results file's lines, times dropped).
run() {
    local name=$1
    new_plan "$@"
    TALLOWIN_TEST_TIMEOUT=2 "$src/tools/gtest-batch" "$tmp/$name/results.txt" "$tmp/prog" \
        >"$tmp/$name.out" 2>&1
    status=$?
    starts=$(cat "$PLAN.starts")
    out=$(cat "$tmp/$name.out")
    results=$(sed -E 's/ [0-9]+$//' "$tmp/$name/results.txt" | tr '\n' ' ')
}

# What each plan ends in: status, starts, the verdicts in order.
while IFS='|' read -r name want_status want_starts want_results plan; do
    # shellcheck disable=SC2086
    run "$name" $plan
    [ "$status|$starts|$results" = "$want_status|$want_starts|$want_results" ] ||
        fail "$name: got $status|$starts|$results; wanted $want_status|$want_starts|$want_results"
done <<'CASES'
all-pass|0|1|passed A.one passed A.two skipped A.three |A.one_pass A.two_pass A.three_skip
one-fails|1|1|passed A.one failed A.two passed A.three |A.one_pass A.two_fail A.three_pass
crash-runs-the-rest|1|2|passed A.one failed A.two passed A.three |A.one_pass A.two_crash A.three_pass
crash-twice|1|3|failed A.one failed A.two passed A.three |A.one_crash A.two_crash A.three_pass
crash-once|1|2|failed A.one passed A.two |A.one_crash-once A.two_pass
hang-runs-the-rest|1|2|passed A.one failed A.two passed A.three |A.one_pass A.two_hang A.three_pass
fails-outside-tests|1|1|passed A.one broken - |A.one_pass exit_3
disabled-counted|0|1|passed A.one disabled - |A.one_pass disabled_2
CASES

run one-fails A.one_pass A.two_fail A.three_pass
grep -qx '==> FAILED A.two; its output:' <<<"$out" || fail "the failed test is not named: $out"
grep -qx 'output of A.two' <<<"$out" || fail "the failed test's output is not shown: $out"
grep -q 'output of A.one' <<<"$out" && fail "a passed test's output is shown: $out"

run crash-runs-the-rest A.one_pass A.two_crash A.three_pass
grep -q 'A.two: the program ended with status 139 while this test ran' <<<"$out" ||
    fail "the crash is not said with the test's name: $out"

run hang-runs-the-rest A.one_pass A.two_hang A.three_pass
grep -q 'A.two: it ran longer than 2 s and was ended' <<<"$out" ||
    fail "the hang is not said with the test's name: $out"

echo "PASS"
