# Sourced by tools/wine-run and tools/on-desktop: puts one Windows test on a
# desktop of its own.
#
# The test command sets up several desktops (tools/wine-setup.sh), each an
# Xvfb display with its own Wine prefix and wineserver, so that tests with
# real windows run side by side without seeing each other's windows, cursor
# or foreground. ctest hands each such test one desktop (the resource group
# "desktop" that wine_setup_start describes to it) and names it in
# CTEST_RESOURCE_GROUP_0_DESKTOP ("id:N,slots:1"); TALLOWIN_DESKTOPS_DIR
# holds N.env (its DISPLAY and WINEPREFIX) and N.lock for each.
#
#   desktop_take
#       For a test that ctest gave a desktop, or that says it needs one
#       (TALLOWIN_NEEDS_DESKTOP=1): exports that desktop's DISPLAY and
#       WINEPREFIX (desktop 0 when ctest named none, as when ctest runs
#       without the desktops' description) and holds its lock while this
#       process runs, so that two tests never share a desktop however ctest
#       was started. Anything else runs where it is, as before. Returns
#       non-zero, having said why, when the desktop is not set up.
#       The lock is held on the descriptor desktop_lock_fd (/dev/null when
#       there is no lock): start children with {desktop_lock_fd}>&-, since a
#       Wine process that outlives the test (a service the wineserver keeps)
#       would otherwise hold the desktop for ever.

desktop_id() {
    local group=${CTEST_RESOURCE_GROUP_0_DESKTOP:-}
    if [[ $group =~ (^|,)id:([0-9]+)(,|$) ]]; then
        echo "${BASH_REMATCH[2]}"
    elif [ "${TALLOWIN_NEEDS_DESKTOP:-}" = 1 ]; then
        echo 0
    fi
}

desktop_take() {
    local id
    exec {desktop_lock_fd}</dev/null
    id=$(desktop_id)
    [ -n "$id" ] || return 0
    # Outside the test command's surroundings (a program run by hand under
    # the caller's own Wine) there is nothing to choose.
    [ -n "${TALLOWIN_DESKTOPS_DIR:-}" ] || return 0
    local env_file="$TALLOWIN_DESKTOPS_DIR/$id.env"
    if [ ! -f "$env_file" ]; then
        echo "desktop-env: desktop $id is not set up ($env_file is missing)" >&2
        return 1
    fi
    local line
    while IFS= read -r line; do
        case $line in
            DISPLAY=* | WINEPREFIX=*) export "${line?}" ;;
        esac
    done <"$env_file"
    exec {desktop_lock_fd}>&-
    exec {desktop_lock_fd}>"$TALLOWIN_DESKTOPS_DIR/$id.lock"
    flock "$desktop_lock_fd"
}
