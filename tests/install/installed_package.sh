#!/bin/sh
# Builds the Debian package, installs it, starts the installed lesson under Xvfb
# from an unrelated folder, checks its window and removes the package again.
# It changes the machine's installed packages, so it runs only when asked, with
# TVAROLAB_PACKAGE_TEST=1 (scripts/run-tests asks).
#   installed_package.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ "${TVAROLAB_PACKAGE_TEST:-}" != 1 ]; then
    echo "SKIP: installs and removes the package; run with TVAROLAB_PACKAGE_TEST=1"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${Status}' tvarolab 2>/dev/null | grep -q "ok installed"; then
    echo "SKIP: a tvarolab package is already installed; not touching it"
    exit 77
fi

cd "$build"
rm -f tvarolab_*.deb
cpack -G DEB >/dev/null
trap 'dpkg --purge tvarolab >/dev/null 2>&1 || true' EXIT
dpkg -i tvarolab_*.deb

desktop-file-validate /usr/share/applications/cz.tvarolab.Tvarolab.desktop
sh "$here/validate_metainfo.sh" /usr/share/metainfo/cz.tvarolab.Tvarolab.metainfo.xml
# The web page, one file to hand out, with its engine and glyphs inside.
page=/usr/share/tvarolab/tvarolab.html
grep -q 'data-file="Pocatek.bmp"' "$page" && grep -q createTvarolabEngine "$page" || {
    echo "FAIL: $page is missing or not the whole page" >&2
    exit 1
}

elsewhere=$(mktemp -d)
cd "$elsewhere"
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$here/check_window.py"
cd /
rmdir "$elsewhere"
