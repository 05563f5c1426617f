#!/bin/sh
# A plain ctest leaves the machine's packages alone: unless asked, the package test touches
# neither the package tools nor the build. Every tool it could call is a stand-in here that
# notes the call.
#   package_test_asked.sh INSTALLED_PACKAGE_SH
set -eu
script=$1
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
for tool in cpack dpkg dpkg-query desktop-file-validate xvfb-run python3 sudo apt-get; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$tools" >"$tools/$tool"
    chmod +x "$tools/$tool"
done

status=0
env -u TVAROLAB_PACKAGE_TEST PATH="$tools:$PATH" sh "$script" "$tools/build" >"$tools/out" 2>&1 ||
    status=$?
if [ "$status" -ne 77 ] || [ -e "$tools/calls" ]; then
    echo "unasked, the package test ended with status $status and called:"
    cat "$tools/calls" 2>/dev/null || echo "(nothing)"
    cat "$tools/out"
    exit 1
fi
echo "unasked, the package test skips and touches nothing"
