#!/usr/bin/env bash
# Checks that a step of tools/release.sh that fails stops the release: in a clone of this
# commit whose build folders hold the downloads of an earlier build, with cmake and cpack
# replaced by stand-ins that fail at one step (the configuring of one preset, say) and do
# nothing otherwise, the release must end with a status other than 0 and write nothing, tested
# and untested. Each step of every workflow is made to fail in turn.
# Usage: tools/check_release_stops.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$PWD" "$work/clone"
# What an earlier build left: every download, stale.
for file in package/reversi_"$version"_amd64.deb aarch64/reversi_"$version"_arm64.deb \
    package/reversi-"$version"-linux-x86_64.tar.gz aarch64/reversi-"$version"-linux-aarch64.tar.gz \
    windows/reversi-"$version"-windows-x86_64.zip wasm/reversi-"$version".html; do
    mkdir -p "$work/clone/build/${file%/*}"
    echo stale >"$work/clone/build/$file"
done

# Stand-ins: each command line is written to a log; the one that matches $failing fails.
mkdir "$work/bin"
for tool in cmake cpack; do
    cat >"$work/bin/$tool" <<EOF
#!/bin/sh
echo "$tool \$*" >>"$work/log"
case "$tool \$*" in "\$failing") exit 1 ;; esac
exit 0
EOF
    chmod +x "$work/bin/$tool"
done

failures=0
skip_all='-D CMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON'  # untested: no test built by packing
for failing in "cmake --preset package $skip_all" \
    'cmake --build --preset aarch64 --target reversi_release' 'cpack --preset windows' \
    "cmake --preset wasm $skip_all" 'cmake --build --preset wasm --target reversi_release' \
    'cmake --workflow --preset wasm' \
    'cmake --workflow --preset default'; do
    for mode in tested untested; do
        case "$failing $mode" in
            *--workflow*untested | 'cmake --preset'*' tested' | 'cmake --build'*' tested' | \
                'cpack'*' tested') continue ;;  # steps the mode has not
        esac
        out=$work/out-$mode-${failing// /_}
        : >"$work/log"
        status=0
        PATH=$work/bin:$PATH failing=$failing bash "$work/clone/tools/release.sh" \
            $([ $mode = untested ] && echo --untested) "$out" >"$work/said" 2>&1 || status=$?
        if ! grep -qxF "$failing" "$work/log"; then
            echo "release ($mode): '$failing' never ran"
            failures=$((failures + 1))
        elif [ $status -eq 0 ] || [ -n "$(ls -A "$out")" ]; then
            echo "release ($mode) went on after '$failing' failed: status $status, wrote: $(ls "$out")"
            failures=$((failures + 1))
        else
            echo "release ($mode) stopped at '$failing' with status $status"
        fi
    done
done
[ $failures -eq 0 ] || exit 1
echo "every failing step stops the release"
