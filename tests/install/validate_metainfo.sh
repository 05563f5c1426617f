#!/bin/sh
# validate_metainfo.sh FILE: AppStream's validator, warnings failing it. The project has no
# homepage yet: AppStream 1.0 (Debian 13) warns of that, so there it is only noted; 0.16
# (Debian 12) has no such check and would refuse to hear of it.
set -eu
case $(appstreamcli --version | sed -n 's/^AppStream version: *//p') in
0.*) exec appstreamcli validate --no-net "$1" ;;
*) exec appstreamcli validate --no-net --override=url-homepage-missing=info "$1" ;;
esac
