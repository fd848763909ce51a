#!/usr/bin/env bash
# Builds, tests and packages every download of the commit checked out here, into DIR:
#   reversi_VERSION_amd64.deb, reversi_VERSION_arm64.deb     Debian packages
#   reversi-VERSION-linux-x86_64.tar.gz, ...-linux-aarch64.tar.gz   the installed tree
#   reversi-VERSION-windows-x86_64.zip                      the Windows program
#   reversi-VERSION.html                                    the page that plays in a browser
#   reversi-VERSION-web.zip                                 the page as a folder for a web server
#   reversi-VERSION.tar.gz                                  the source
#   SHA256SUMS                                              for `sha256sum -c`
# Every file is the same bytes on every run from the same commit, wherever the checkout is: the
# time stamps are the commit's (SOURCE_DATE_EPOCH), and no build path gets into them.
# Each package's build runs every test first; then the source tarball is unpacked elsewhere and
# built and tested with the README's two commands, and each package is unpacked and plays the
# README's example (tools/check_package.sh).
# With --untested the same files are made without running any test or check: for a second
# release of a commit whose first one was tested, to see that it gives the same bytes.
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
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "the checkout has changes that are not committed: a release is made of a commit"
    exit 1
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Each workflow: configure, build, test, package; untested, only what the release packs is built
# (the target reversi_release: no test) and the test step is left out. Each step is a command of
# its own, so that a failing one stops the release (set -e does not see a failure on the left of
# &&). Packing installs, and an install builds every target first, tests and benchmarks among
# them, unless told to skip that: untested, it is told, and packs what reversi_release built.
workflow() {
    if $tested; then
        cmake --workflow --preset "$1"
    else
        cmake --preset "$1" -D CMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
        cmake --build --preset "$1" --target reversi_release
        if [ "$1" != wasm ]; then cpack --preset "$1"; fi
    fi
}
workflow package  # amd64: the .deb and the .tar.gz
workflow aarch64  # arm64, tested under qemu-aarch64
workflow windows  # the .zip, tested under wine
workflow wasm     # the page, tested in headless Chromium

# Made aside, and written to DIR only once every step has passed.
source=reversi-$version
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
git archive --format=tar --prefix="$source/" HEAD | gzip -9n >"$unpacked/$source.tar.gz"
tar -xzf "$unpacked/$source.tar.gz" -C "$unpacked"
if $tested; then
    echo "== $source.tar.gz: the README's two commands, outside any checkout"
    (cd "$unpacked/$source" && cmake --workflow --preset default && cmake --workflow --preset test)
fi
rm -rf "${unpacked:?}/$source"

packages=(
    build/package/reversi_"$version"_amd64.deb
    build/aarch64/reversi_"$version"_arm64.deb
    build/package/reversi-"$version"-linux-x86_64.tar.gz
    build/aarch64/reversi-"$version"-linux-aarch64.tar.gz
    build/windows/reversi-"$version"-windows-x86_64.zip
    build/wasm/reversi-"$version".html
    build/wasm/reversi-"$version"-web.zip
)
if $tested; then bash tools/check_package.sh "${packages[@]}"; fi
cp "${packages[@]}" "$unpacked/$source.tar.gz" "$out"/
(cd "$out" && sha256sum -- *.deb *.html *.tar.gz *.zip >SHA256SUMS && sha256sum -c --quiet SHA256SUMS)
echo "release $version of $(git rev-parse --short HEAD) in $out:"
ls -l "$out"
