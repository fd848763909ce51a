#!/usr/bin/env bash
# Checks downloads as a user gets them: each one unpacked, its program plays the README's example
# game byte for byte (the ARM one under qemu, the Windows one under wine, the page in headless
# Chromium), run by the tests of the build it came from.
# - A .deb and a .tar.gz must hold the desktop's entry, metadata and icons, which their
#   validators pass; a .deb must also pass lintian without an error or a warning, with its manual
#   page rendering without a warning.
# - The Windows .zip must hold just reversi.exe, README.md and LICENSE, and the program must need
#   no DLL but Windows' own, and carry its icon and a version block of this version.
# - The web .zip must hold just the hosted page's files, which must install and play offline.
# With --full, the amd64 .deb's program also plays every process test, whole level-3 games on an
# emulated baseline processor and an AVX2 one (checking the look-ahead variant each chooses), and
# clean games under valgrind. With --desktop-files, the desktop's files alone are checked, of an
# installed tree (cmake --install's PREFIX).
# Usage: tools/check_package.sh [--full] PACKAGE... | tools/check_package.sh --desktop-files PREFIX
set -euo pipefail
cd "$(dirname "$0")/.."
full=false
desktop_files_only=false
case ${1:-} in
    --full) full=true; shift ;;
    --desktop-files) desktop_files_only=true; shift ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 [--full] PACKAGE... | $0 --desktop-files PREFIX"; exit 2; }

# This version, and the date of its entry in the change log, as written in the entry's closing
# line (day, month, year).
version=$(sed -n 's/^project(reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
release_date=$(sed -n 's/^ -- .*  [A-Z][a-z][a-z], \([0-9]* [A-Z][a-z][a-z] [0-9]*\) .*/\1/p' \
    doc/changelog | sed -n 1p)
if [ -z "$version" ] || [ -z "$release_date" ]; then
    echo "no version in CMakeLists.txt, or no date in doc/changelog"
    exit 1
fi
release_date=$(date -u -d "$release_date" +%F)

example='^Program\.TwoHumansPlayRejectAndQuit$'

# The build of each processor, whose process tests run the unpacked program.
build_of() {
    case $1 in
        *amd64* | *linux-x86_64*) echo build/package ;;
        *arm64* | *linux-aarch64*) echo build/aarch64 ;;
        *windows-x86_64*) echo build/windows ;;
        *) echo "no build for $1" >&2; exit 1 ;;
    esac
}

# Runs process tests of a build on another copy of the program, as CTest runs them: through the
# build's emulator (qemu for ARM, wine for Windows).
process_tests() {
    local build=$1 program=$2 tests=$3
    REVERSI_PROGRAM=$program ctest --test-dir "$build" --output-on-failure --no-tests=error \
        -R "$tests"
}

# The desktop's files of the tree PREFIX (the package's usr/, or the .tar.gz's folder): the entry,
# the metadata and the icon at each size of the theme and as SVG. Every name one of them gives
# must be a file the package holds: the program the entry and the metadata name, in PREFIX/bin or
# PREFIX/games; the icon the entry shows, at every size; the entry the metadata says starts the
# program. The entry starts it in a terminal, without which a console program would end at once;
# the metadata's release is this version, of the date of its entry in doc/changelog. Each PNG is
# of its folder's size, and the validators of the system have nothing to say.
icon_sizes='16 32 48 64 128 256'
check_desktop_files() {
    local prefix=$1 share=$1/share entry metainfo file size said name
    entry=$share/applications/reversi.desktop
    metainfo=$share/metainfo/org.example.reversi.metainfo.xml
    for file in "$entry" "$metainfo"; do
        [ -f "$file" ] || { echo "no ${file#"$share"/}"; exit 1; }
    done
    # A key of the entry's group, as the desktop reads it.
    key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$entry"; }
    said=$(key Terminal)
    [ "$said" = true ] || { echo "reversi.desktop: Terminal=$said, not true: no terminal to play in"; exit 1; }
    for name in "$(key Exec)" $(metainfo_names "$metainfo" binary); do
        [ -f "$prefix/bin/$name" ] || [ -f "$prefix/games/$name" ] ||
            { echo "the desktop's files name the program $name, which the package does not hold"; exit 1; }
    done
    name=$(key Icon)
    for size in $icon_sizes; do
        [ -f "$share/icons/hicolor/${size}x$size/apps/$name.png" ] ||
            { echo "reversi.desktop names the icon $name, which the package does not hold at ${size}x$size"; exit 1; }
    done
    [ -f "$share/icons/hicolor/scalable/apps/$name.svg" ] ||
        { echo "reversi.desktop names the icon $name, which the package does not hold as SVG"; exit 1; }
    for file in "$share"/icons/hicolor/*x*/apps/*.png; do
        size=${file#"$share"/icons/hicolor/}
        size=${size%%/*}
        said=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "no PNG")' "$file")
        [ "$said" = "$size" ] || { echo "${file#"$share"/}: $said"; exit 1; }
    done
    for name in $(metainfo_names "$metainfo" launchable); do
        [ -f "$share/applications/$name" ] ||
            { echo "the metadata names the entry $name, which the package does not hold"; exit 1; }
    done
    said=$(metainfo_names "$metainfo" release)
    [ "$said" = "$version $release_date" ] ||
        { echo "the metadata's release is '$said', not '$version $release_date' (doc/changelog)"; exit 1; }
    if ! said=$(desktop-file-validate "$entry" 2>&1) || [ -n "$said" ]; then
        echo "desktop-file-validate: $said"
        exit 1
    fi
    # (It says only that, with no count of remarks, after a mark that depends on the locale.)
    if ! said=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
        [ "${said#* }" != "Validation was successful." ]; then
        echo "appstreamcli: $said"
        exit 1
    fi
}

# What the AppStream metadata METAINFO names, one a line: the desktop entries that launch the
# program (launchable), the programs it provides (binary), or its latest release's version and
# date (release).
metainfo_names() {
    python3 - "$@" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
if sys.argv[2] == "release":
    release = root.find("releases/release")
    if release is not None:
        print(release.get("version"), release.get("date"))
else:
    path = {"launchable": "launchable", "binary": "provides/binary"}[sys.argv[2]]
    for element in root.findall(path):
        print(element.text)
PYTHON
}

check_deb() {
    local deb=$1 root=$2 build
    build=$(build_of "$deb")
    dpkg-deb -x "$deb" "$root"
    echo "== $deb: the example game"
    process_tests "$build" "$root/usr/games/reversi" "$example"
    echo "== $deb: manual page"
    warnings=$(MANWIDTH=80 man --warnings -l "$root"/usr/share/man/man6/reversi.6.gz 2>&1 \
        >/dev/null)
    [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
    echo "== $deb: the desktop's entry, metadata and icons"
    check_desktop_files "$root/usr"
    echo "== $deb: lintian"
    lintian --fail-on error,warning "$deb"
    if $full && [ "$build" = build/package ]; then
        check_deb_fully "$build" "$root/usr/games/reversi"
    fi
}

# The games that show a variant at work: the example, the whole games of every pair of levels
# with level 3 (the variant is its look-ahead: the pairs of levels 1 and 2 use none), and level 3
# on threads. (Under emulation a level-3 game takes some ten seconds of a core.)
played_games='Program.TwoHumansPlayRejectAndQuit:Program/ComputerSides.*3*:Threads.*'

check_deb_fully() {
    local build=$1 program=$2
    # The random streams are left out: they played this program in the build's own tests, and
    # what the unpacked copy must show, that the package holds that program and it runs from
    # where it is installed, every other process test shows (on two cores, the streams were a
    # minute of the five this check takes).
    echo "== every process test on the unpacked program, but the random streams"
    REVERSI_PROGRAM=$program "$build"/tests/reversi_program_tests --gtest_brief=1 \
        --gtest_filter='-Levels/RandomInput.*'
    # qemu's Haswell model without the system features its emulator lacks, which it warns about
    haswell=Haswell-noTSX,-pcid,-x2apic,-tsc-deadline,-invpcid
    for cpu in Nehalem:baseline "$haswell":x86-64-v3; do
        model=${cpu%:*} want=${cpu##*:}
        echo "== emulated ${model%%,*}: the $want look-ahead, level-3 games"
        chosen=$(qemu-x86_64 -cpu "$model" "$build"/tests/reversi_tests \
            --gtest_filter='SearchVariants.*' | sed -n 's/^chosen variant: //p')
        [ "$chosen" = "$want" ] || { echo "chose $chosen, not $want"; exit 1; }
        REVERSI_PROGRAM=$program REVERSI_RUNNER="qemu-x86_64 -cpu $model" \
            "$build"/tests/reversi_program_tests --gtest_brief=1 \
            --gtest_filter="$played_games"
    done
    echo "== valgrind"
    bash tools/valgrind_games.sh "$program"
}

check_tarball() {
    local tarball=$1 root=$2
    tar -xzf "$tarball" -C "$root"
    echo "== $tarball: the example game"
    process_tests "$(build_of "$tarball")" "$(echo "$root"/*/bin/reversi)" "$example"
    echo "== $tarball: the desktop's entry, metadata and icons"
    check_desktop_files "$(echo "$root"/*)"
}

# Unpacks ZIP into ROOT, which must hold exactly MEMBERS (sorted, each followed by a blank).
unzip_exactly() {
    local zip=$1 root=$2 members
    members=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
    [ "$members" = "$3" ] || { echo "$zip holds $members"; exit 1; }
    unzip -q "$zip" -d "$root"
}

# The DLLs that every Windows has; anything else would have to come with the program.
windows_dlls='^(KERNEL32|msvcrt|ADVAPI32|USER32|ntdll|bcrypt|WS2_32|api-ms-win-.*)\.dll$'

check_zip() {
    local zip=$1 root=$2 imports
    unzip_exactly "$zip" "$root" "LICENSE README.md reversi.exe "
    imports=$(x86_64-w64-mingw32-objdump -p "$root/reversi.exe" | sed -n 's/^\s*DLL Name: //p')
    if echo "$imports" | grep -Ev "$windows_dlls"; then
        echo "reversi.exe needs DLLs that Windows does not have (above)"
        exit 1
    fi
    resources=$(wrestool -l "$root/reversi.exe")
    for type in group_icon version; do
        echo "$resources" | grep -q "\[type=$type " || { echo "reversi.exe has no $type"; exit 1; }
    done
    version_block=$(wrestool -x --raw --type=version "$root/reversi.exe" | strings -el)
    for value in "FileVersion $version" "ProductVersion $version" ProductName LegalCopyright; do
        echo "$version_block" | tr '\n' ' ' | grep -q "$value" ||
            { echo "reversi.exe's version block lacks $value"; exit 1; }
    done
    echo "== $zip: the example game, with LF and with CR LF line ends, under wine"
    process_tests "$(build_of "$zip")" "$root/reversi.exe" \
        "$example|^Input\.ALineTypedAtTheConsoleEndsInOneLineFeed$"
}

# The page: at most 600 KB, one file that asks for nothing outside it, and the README's example
# typed into it in headless Chromium, opened from disk.
check_page() {
    local page=$1 size
    size=$(stat -c %s "$page")
    [ "$size" -le 614400 ] || { echo "$page is $size bytes, over 600 KB"; exit 1; }
    echo "== $page ($size bytes): the example game typed in headless Chromium"
    node web/page_test.mjs Chromium.ExampleTypedKeyByKey "$page" build/wasm/npm/node_modules \
        build/wasm/native/tests/reversi_check_transcript
}

# The page as a folder for a web server: just its files, and served under a sub-path in headless
# Chromium, installable, playing the README's example offline, and giving way to a newer build.
web_files='apple-touch-icon.png favicon.png icon-192.png icon-512.png icon-maskable-512.png index.html manifest.webmanifest service_worker.js '
check_web_zip() {
    local zip=$1 root=$2 size
    unzip_exactly "$zip" "$root" "$web_files"
    size=$(stat -c %s "$root/index.html")
    [ "$size" -le 614400 ] || { echo "$zip: index.html is $size bytes, over 600 KB"; exit 1; }
    echo "== $zip: served under a sub-path in headless Chromium, installed, offline, updated"
    for case in HostedFolderInstallsAndPlaysOffline NewerBuildShowsAtTheFirstVisit; do
        node web/hosted_test.mjs "Chromium.$case" "$root" build/wasm/npm/node_modules "$version"
    done
}

if $desktop_files_only; then
    check_desktop_files "$1"
    echo "the desktop's files of $1 passed"
    exit 0
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
for package in "$@"; do
    root=$(mktemp -d "$unpacked/XXXXXX")
    case $package in
        *.deb) check_deb "$package" "$root" ;;
        *.tar.gz) check_tarball "$package" "$root" ;;
        *-web.zip) check_web_zip "$package" "$root" ;;
        *.zip) check_zip "$package" "$root" ;;
        *.html) check_page "$package" ;;
        *) echo "not a package: $package"; exit 1 ;;
    esac
done
echo "package checks passed"
