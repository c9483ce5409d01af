# Sourced by run-tests and demo: the Debian packages the build, the tests and
# the demo need, written once, and the installation of those that are missing.
#
#   install_missing LOG-FILE
#       Installs with apt-get (through sudo when not root) every package of
#       tallowin_packages that is not installed; apt's output goes to LOG-FILE.
#       Returns non-zero when the installation failed.

tallowin_packages=(cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
                   g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb x11-utils x11-xserver-utils
                   libstb-dev fonts-dejavu-core libopencv-dev imagemagick ninja-build
                   nsis clang libclang-rt-14-dev ccache procps libjs-chart.js chromium)

install_missing() {
    local log=$1
    local missing=() p
    for p in "${tallowin_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    printf '==> installing %s\n' "${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >"$log" 2>&1 &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >>"$log" 2>&1
}
