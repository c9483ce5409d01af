# Shared by the benches that run the program under Wine: sourced after the
# caller has set root, build, kScreen and bench_name. Gives a work folder,
# its own Xvfb display and Wine prefix (build/win/bench-prefix), stopped at
# exit with the simulated game and the program (sim_pid, program_pid), and
# the helpers below.
prefix="$build/bench-prefix"
work=$(mktemp -d "/tmp/$bench_name.XXXXXX")
xvfb_pid=""
sim_pid=""
program_pid=""

say() { printf '%s\n' "$*"; }
die() {
    say "$bench_name: $*" >&2
    exit 1
}

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    [ -f "$prefix/system.reg" ] && WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

# Processor time (user + system) of a process in clock ticks, its threads included.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}
now() { date +%s.%N; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
count_events() { grep -c "\"event\": \"$1\"" "$2"; }
# wait_for PATTERN FILE SECONDS
wait_for() {
    for _ in $(seq 1 $(($3 * 10))); do
        grep -q "$1" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# build_targets TARGET...
build_targets() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
            >"$work/configure.log" 2>&1 || die "configure failed (see $work/configure.log)"
    fi
    cmake --build "$build" -j2 --target "$@" \
        >"$work/build.log" 2>&1 || die "build failed (see $work/build.log)"
}

start_wine() {
    Xvfb -displayfd 9 -screen 0 "$kScreen" -nolisten tcp 9>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || die "Xvfb did not start (see $work/xvfb.log)"
    local display
    display=$(head -1 "$work/display" | tr -d '[:space:]')
    export DISPLAY=":$display"
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        wineboot -i >"$work/wineboot.log" 2>&1
    fi
    # No window manager: Wine draws the frames itself, as the tests have them.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
    wineserver -p
}

# The pid of the Wine process that runs PROGRAM, started as (or under) LAUNCHER.
wine_process() {
    local launcher=$1 program=$2 pid
    for _ in $(seq 1 100); do
        [ -d "/proc/$launcher" ] || return 1 # it ended: the program could not start
        for pid in "$launcher" $(cat "/proc/$launcher/task/$launcher/children" 2>/dev/null); do
            if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$program"; then
                echo "$pid"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

