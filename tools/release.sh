#!/usr/bin/env bash
# Builds, tests and packages every download of the commit checked out here, into DIR:
#   reversi_VERSION_amd64.deb, reversi_VERSION_arm64.deb     Debian packages
#   reversi-VERSION-linux-x86_64.tar.gz, ...-linux-aarch64.tar.gz   the installed tree
#   reversi-VERSION-windows-x86_64.zip                      the Windows program
#   reversi-VERSION.html                                    the page that plays in a browser
#   reversi-VERSION-web.zip                                 the page as a folder for a web server
#   reversi-VERSION.tar.gz                                  the source
#   SHA256SUMS                                              for `sha256sum -c`, of each of them
# Every file is the same bytes on every run from the same commit, wherever the checkout is: the
# time stamps are the commit's (SOURCE_DATE_EPOCH), and no build path gets into them.
# Each package's build runs every test first; then the source tarball is unpacked elsewhere and
# built and tested with the README's two commands, and each package is unpacked and plays the
# README's example (tools/check_package.sh).
# With --untested the same files are made without running any test or check, in build folders of
# the release's own (build/untested/): for a second release of a commit whose first one was
# tested, to see that it gives the same bytes.
# A step that fails stops the release, which then writes nothing (tools/check_release_stops.sh).
# Usage: tools/release.sh [--untested] DIR (DIR must be empty or not yet exist)
set -euo pipefail
export LC_ALL=C  # one order of names, in SHA256SUMS and everywhere
tested=true
if [ "${1:-}" = --untested ]; then
    tested=false
    shift
fi
[ $# -eq 1 ] || { echo "usage: $0 [--untested] DIR"; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
[ -z "$(ls -A "$out")" ] || { echo "$out is not empty"; exit 1; }
# (Each command whose output is looked at runs in an assignment of its own, where a failure of it
# stops the release, as it would not inside a test or an argument.)
changes=$(git status --porcelain --untracked-files=no)
if [ -n "$changes" ]; then
    echo "the checkout has changes that are not committed: a release is made of a commit"
    exit 1
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
commit=$(git rev-parse --short HEAD)
version=$(sed -n 's/^project(reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt"; exit 1; }

# Each workflow, step by step, so that a failing one stops the release (set -e does not see a
# failure on the left of &&): configure, build, test, package. Untested, only what the release
# packs is built (the target reversi_release: no test), and the test step is left out. Packing
# installs, and an install builds every target first, tests and benchmarks among them, unless
# told to skip that: untested, it is told, and packs what reversi_release built. That setting
# stays in the folder's cache, where a later build would inherit it: the untested release builds
# in folders of its own, never in a preset's.
if $tested; then builds=build; else builds=build/untested; fi
workflow() {
    local preset=$1
    if $tested; then
        cmake --preset "$preset"
        cmake --build --preset "$preset"
        ctest --preset "$preset"
        if [ "$preset" != wasm ]; then cpack --preset "$preset"; fi
    else
        cmake --preset "$preset" -B "$builds/$preset" -D CMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
        cmake --build "$builds/$preset" --parallel 8 --target reversi_release
        if [ "$preset" != wasm ]; then cpack --config "$builds/$preset/CPackConfig.cmake"; fi
    fi
}
workflow package  # amd64: the .deb and the .tar.gz
workflow aarch64  # arm64, tested under qemu-aarch64
workflow windows  # the .zip, tested under wine
workflow wasm     # the page, tested in headless Chromium

# Made aside, and moved to DIR only once every step has passed.
source=reversi-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
release=$work/release
mkdir "$release"
git archive --format=tar --prefix="$source/" HEAD | gzip -9n >"$release/$source.tar.gz"
tar -xzf "$release/$source.tar.gz" -C "$work"
if $tested; then
    echo "== $source.tar.gz: the README's two commands, outside any checkout"
    (cd "$work/$source" && cmake --workflow --preset default && cmake --workflow --preset test)
fi
rm -rf "${work:?}/$source"

downloads=(
    "$builds"/package/reversi_"$version"_amd64.deb
    "$builds"/aarch64/reversi_"$version"_arm64.deb
    "$builds"/package/reversi-"$version"-linux-x86_64.tar.gz
    "$builds"/aarch64/reversi-"$version"-linux-aarch64.tar.gz
    "$builds"/windows/reversi-"$version"-windows-x86_64.zip
    "$builds"/wasm/reversi-"$version".html
    "$builds"/wasm/reversi-"$version"-web.zip
)
if $tested; then bash tools/check_package.sh "${downloads[@]}"; fi
cp "${downloads[@]}" "$release"/

# SHA256SUMS names every download, the page among them (without its line, `sha256sum -c
# --ignore-missing` would check nothing for one who downloaded the page alone), each once, and
# nothing else: it is written of the names, not of what a folder holds, and checked against both.
names=$(for file in "${downloads[@]}" "$source.tar.gz"; do echo "${file##*/}"; done | sort)
mapfile -t listed_names <<<"$names"
(cd "$release" && sha256sum -- "${listed_names[@]}" >SHA256SUMS && sha256sum -c --quiet SHA256SUMS)
listed=$(sed 's/^[0-9a-f]\{64\}  //' "$release/SHA256SUMS")
held=$(cd "$release" && for file in *; do [ "$file" = SHA256SUMS ] || echo "$file"; done)
if [ "$listed" != "$names" ] || [ "$held" != "$names" ]; then
    printf 'SHA256SUMS lists:\n%s\nthe release holds:\n%s\nand is to hold:\n%s\n' \
        "$listed" "$held" "$names"
    exit 1
fi
mv "$release"/* "$out"/
echo "release $version of $commit in $out:"
ls -l "$out"
