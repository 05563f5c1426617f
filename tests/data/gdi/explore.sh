#!/bin/sh
# Renders a new seeded batch of random drawings with the reference renderer and compares
# each with the canvas, beyond the stored corpus. Needs Wine (tools/gdiref/run.sh --install)
# and a build (gdi_compare in build/bin).
#   explore.sh SEED [COUNT] [DIFF_DIR]     e.g. explore.sh 7 2000 /tmp/diffs
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$here/../../..
seed=${1:?usage: explore.sh SEED [COUNT] [DIFF_DIR]}
count=${2:-1000}
compare=${GDI_COMPARE:-$top/build/bin/gdi_compare}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_cases.py" --random "$seed" "$count" "$work/batch.txt"
"$top/tools/gdiref/run.sh" "$work/pictures" "$work/batch.txt" >"$work/render.log"
"$compare" "$work/batch.txt" "$work/pictures" ${3:+"$3"}
