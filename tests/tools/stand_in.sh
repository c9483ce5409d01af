# Sourced by the tests of the test tools, which run a tool on stand-in
# programs that play a plan: a temporary folder removed at exit, fail, and
# the plan of each case.

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# new_plan CASE LINE...: writes the case's plan, its LINEs one a line (blanks
# written as _), exports it as PLAN and clears its count of starts, which a
# stand-in keeps in $PLAN.starts.
new_plan() {
    local name=$1
    shift
    export PLAN="$tmp/$name.plan"
    printf '%s\n' "$@" | tr _ ' ' >"$PLAN"
    rm -f "$PLAN.starts"
}
