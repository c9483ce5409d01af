# Sourced by the package checks. make_package GENERATOR EXT: makes the release
# package with cpack, as tools/package does, into a fresh $work and sets
# $package to the one file of that kind it made; calls fail otherwise.
make_package() {
    local generator=$1 ext=$2
    rm -rf "$work"
    mkdir -p "$work"
    if ! cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$work" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        fail "cpack failed"
    fi
    local made=("$work"/*."$ext")
    [ ${#made[@]} -eq 1 ] && [ -f "${made[0]}" ] || fail "cpack made no .$ext, or more than one"
    package=${made[0]}
}
