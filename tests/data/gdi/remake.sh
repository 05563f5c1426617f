#!/bin/sh
# Remakes the reference pictures of the corpus: writes the scenario files (make_cases.py),
# renders every set with the reference renderer (tools/gdiref/run.sh, under Wine) and stores
# the pictures as PNGs beside them. Needs Wine and MinGW-w64: run.sh --install gets them.
#   remake.sh [--install]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
renderer=$here/../../../tools/gdiref/run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_cases.py" "$here"
for set in standard shapes lines random; do
    "$renderer" ${1:+"$1"} "$work/$set" "$here/$set.txt" >"$work/$set.log"
    tail -n 1 "$work/$set.log"
    rm -rf "${here:?}/$set"
    python3 "$here/ppm2png.py" "$work/$set" "$here/$set"
done
