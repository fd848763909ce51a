#!/usr/bin/env bash
# Checks the Debian package that `cmake --workflow --preset package` made, as a user would get
# it: unpacked, its program plays the process tests (the README's example game byte for byte
# among them), whole level-3 games on an emulated baseline processor and an AVX2 one with the
# look-ahead variant each should choose, and clean games under valgrind; its manual page
# renders without a warning and lintian finds no error in it.
# Usage: tools/check_package.sh [build/package]
set -euo pipefail
build=${1:-build/package}
deb=$(ls "$build"/reversi_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/reversi
export REVERSI_PROGRAM=$program

echo "== process tests on the unpacked program"
"$build"/tests/reversi_program_tests --gtest_brief=1

# qemu's Haswell model without the system features its emulator lacks, which it warns about
haswell=Haswell-noTSX,-pcid,-x2apic,-tsc-deadline,-invpcid
for cpu in Nehalem:baseline "$haswell":x86-64-v3; do
    model=${cpu%:*} want=${cpu##*:}
    echo "== emulated ${model%%,*}: the $want look-ahead, level-3 games"
    chosen=$(qemu-x86_64 -cpu "$model" "$build"/tests/reversi_tests \
        --gtest_filter='SearchVariants.*' | sed -n 's/^chosen variant: //p')
    [ "$chosen" = "$want" ] || { echo "chose $chosen, not $want"; exit 1; }
    REVERSI_RUNNER="qemu-x86_64 -cpu $model" "$build"/tests/reversi_program_tests --gtest_brief=1 \
        --gtest_filter='Program.TwoHumansPlayRejectAndQuit:Program.ComputerSidesPlayWholeGames:Threads.*'
done

echo "== valgrind"
bash tools/valgrind_games.sh "$program"

echo "== manual page"
warnings=$(MANWIDTH=80 man --warnings -l "$root"/usr/share/man/man6/reversi.6.gz 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }

echo "== lintian"
lintian --fail-on error "$deb"
echo "package checks passed"
