#!/bin/sh
# Usage: wine.sh PREFIX PROGRAM [ARGUMENT ...]
# Runs a Windows program under wine, in a wine prefix of the build's own, which the first run
# makes (once, however many tests start at the same time). Wine's own messages are silenced and
# it installs none of its optional parts.
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1'
fi
exec wine "$@"
