#!/usr/bin/env bash
# The layer check catches what it is for: on a small tree with the real table
# it passes the allowed includes and names each file and include that breaks
# a layer.
#   check_layers_test.sh SOURCE_DIR
set -u
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tools" "$tmp/engine" "$tmp/screen" "$tmp/win" "$tmp/tests/unit"
cp "$src/tools/layers.txt" "$tmp/tools/"
fail() { echo "FAIL: $*"; exit 1; }

# Allowed: own folder, a lower layer, tests anywhere.
printf '#include "engine/board.h"\n#include "engine/board_text.h"\n#include <vector>\n' >"$tmp/engine/ok.cpp"
printf '#include "app/main_dlg.h"\n' >"$tmp/tests/unit/t.cpp"
out=$("$src/tools/check-layers" "$tmp") || fail "allowed includes refused: $out"

# Upwards, sideways into a folder the table lacks, and climbing out with "..".
printf '// a board\n#include "screen/pixels.h"\n' >"$tmp/engine/board.cpp"
printf '#include "sim/rules.h"\n' >"$tmp/win/s.h"
printf '#include "nowhere/x.h"\n#include "../app/y.h"\n' >"$tmp/screen/p.cpp"
out=$("$src/tools/check-layers" "$tmp")
[ $? -eq 1 ] || fail "wrong includes passed"
for want in 'engine/board.cpp:2: include "screen/pixels.h" (engine may not include screen)' \
            'win/s.h:1: include "sim/rules.h" (win may not include sim)' \
            'screen/p.cpp:1: include "nowhere/x.h"' \
            'screen/p.cpp:2: include "../app/y.h"'; do
    grep -qF "$want" <<<"$out" || fail "missing: $want; got: $out"
done
[ "$(wc -l <<<"$out")" -eq 4 ] || fail "unexpected lines: $out"
echo "ok"
