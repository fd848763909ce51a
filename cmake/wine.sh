#!/bin/sh
# Usage: wine.sh PREFIX PROGRAM [ARGUMENT ...]
# Runs a Windows program under wine, in a wine prefix of the build's own, which the first run
# makes (once, however many tests start at the same time). Wine's own messages are silenced and
# it installs none of its optional parts.
#
# Every process wine starts (the tests, and the program they start) maps Windows' shared user
# data at 0x7ffe0000. Debian's wine64 comes without the preloader that reserves that address
# before anything else is mapped, so it is taken only after the C library's heap has started,
# at a point the system picks at random in the gigabyte above the loader. About one start in
# 5,000 puts the heap over that page, and wine ends with status 1 before the program runs
# ("failed to map the shared user data", which WINEDEBUG=-all hides). A run of the Windows
# tests starts hundreds of processes. With address randomization off (setarch -R, which the
# child processes inherit) every start has the same layout, the one that works; where the
# system refuses a process that change, wine runs as it is.
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fixed=
if setarch -R true 2>/dev/null; then fixed="setarch -R"; fi
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/system.reg" ] || $fixed wineboot --init >/dev/null 2>&1
    ) 9>"$prefix.lock"
fi
exec $fixed wine "$@"
