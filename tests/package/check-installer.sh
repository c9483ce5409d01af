#!/usr/bin/env bash
# tests/package/check-installer.sh BUILD-DIR
# The release installer, made by cpack as tools/package makes it, run
# silently (/S) under Wine: it asks for no elevation, installs the program's
# four files and its uninstaller into the user's own programs folder with a
# Start-menu entry and an uninstall entry for this user; the uninstaller, run
# silently, removes all of that but leaves the Tallowin.ini the user's options
# wrote beside the program. Needs the Wine surroundings of the test command
# (tools/wine-setup.sh); cleans up what it installed.
set -u
build=$1
work=$build/tests/package/installer-check
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallowin'
# The uninstaller copies itself away and runs from there, so its end is
# seen in the files, not in its exit.
uninstall_wait_tenths=600

fail() { echo "check-installer: $*" >&2; exit 1; }
# A Windows path of the prefix as a Unix path.
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# A folder the prefix's user has, as Windows names it.
user_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

source "$(dirname "$0")/make_package.sh"
make_package NSIS exe
installer=$package
grep -aqF 'level="asInvoker"' "$installer" || fail "the installer asks for elevation"

local_appdata=$(user_folder LOCALAPPDATA)
appdata=$(user_folder APPDATA)
[ -n "$local_appdata" ] && [ -n "$appdata" ] || fail "no per-user folders in the Wine prefix"
dir=$(unix_path "$local_appdata\\Programs\\Tallowin")
menu=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Tallowin")
[ -n "$dir" ] && [ -n "$menu" ] || fail "winepath failed"
# Left by an earlier run that failed half-way.
rm -rf "$dir" "$menu"
wine reg delete "$uninstall_key" /f >/dev/null 2>&1

wine "$installer" /S || fail "the installer failed"
expected=$(printf '%s\n' Chart.js-LICENSE.txt LICENSE Tallowin-help.html Tallowin.exe Uninstall.exe companion.dll | sort)
actual=$(ls "$dir" 2>/dev/null | sort)
[ "$actual" = "$expected" ] || fail "installed into $dir: $(echo $actual), expected $(echo $expected)"
[ -f "$menu/Tallowin.lnk" ] || fail "no Start-menu entry $menu/Tallowin.lnk"
grep -aqF 'Programs\Tallowin\Tallowin.exe' "$menu/Tallowin.lnk" || fail "the Start-menu entry does not start the program"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry for the user"

# What the program's options dialog writes beside it.
printf '[Options]\nPlaySpeed=4\n' >"$dir/Tallowin.ini"
wine "$dir/Uninstall.exe" /S || fail "the uninstaller failed"
for ((i = 0; i < uninstall_wait_tenths; ++i)); do
    [ ! -e "$dir/Uninstall.exe" ] && [ ! -e "$menu" ] && break
    sleep 0.1
done
actual=$(ls "$dir" 2>/dev/null)
[ "$actual" = Tallowin.ini ] || fail "after uninstalling, $dir holds: $(echo $actual)"
grep -q PlaySpeed=4 "$dir/Tallowin.ini" || fail "Tallowin.ini was changed"
[ ! -e "$menu" ] || fail "the Start-menu entry is still there"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is still there"

rm -rf "$dir" "$work"
echo "check-installer: installed per user into $local_appdata\\Programs\\Tallowin and uninstalled, Tallowin.ini kept"
