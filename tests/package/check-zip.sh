#!/usr/bin/env bash
# tests/package/check-zip.sh BUILD-DIR CHECKER.exe
# The release zip, made by cpack as tools/package makes it: it holds exactly
# Tallowin.exe, companion.dll, the help page and the licences in one folder;
# the program's manifest asks for no elevation, for per-monitor scaling and
# for UTF-8 as the code page of the narrow functions;
# and, unpacked, the program finds and plays the simulated game under Wine
# (CHECKER does that, given the folder). Needs the Wine surroundings of the
# test command (tools/wine-setup.sh).
set -u
build=$1
checker=$2
work=$build/tests/package/zip-check

fail() { echo "check-zip: $*" >&2; exit 1; }

source "$(dirname "$0")/make_package.sh"
make_package ZIP zip
zip=$package
top=$(basename "$zip" .zip)

expected=$(printf '%s\n' Chart.js-LICENSE.txt LICENSE Tallowin-help.html Tallowin.exe companion.dll | sed "s|^|$top/|" | sort)
actual=$(cd "$work" && cmake -E tar tf "$zip" | grep -v '/$' | sort)
if [ "$actual" != "$expected" ]; then
    printf 'the zip holds:\n%s\nexpected:\n%s\n' "$actual" "$expected" >&2
    fail "wrong files in $(basename "$zip")"
fi

(cd "$work" && cmake -E tar xf "$zip") || fail "could not unpack $zip"
program=$work/$top/Tallowin.exe
for part in 'level="asInvoker"' 'PerMonitorV2, System' '<dpiAware' 'Microsoft.Windows.Common-Controls' \
            '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8'; do
    grep -aqF "$part" "$program" || fail "Tallowin.exe's manifest lacks $part"
done

TALLOWIN_PACKAGE_DIR="$work/$top" wine "$checker" || fail "the unpacked program did not play the game"
rm -rf "$work"
echo "check-zip: $(basename "$zip") holds the program's four files, and it plays"
