#!/usr/bin/env bash
# Builds the fuzz harness (clang, address and undefined-behaviour sanitizers) and fuzzes whole
# games for the given number of seconds (default 60), starting from the seed corpus. A whole
# game between two level-3 sides takes about 7 s in this build; an input that runs past 60 s
# counts as a hang.
# Usage: fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
work=fuzz/corpus-work
mkdir -p "$work"
cp -n fuzz/corpus/* "$work"/ 2>/dev/null || true
./build/fuzz/fuzz/reversi_fuzzer -max_total_time="$seconds" -max_len=4096 -timeout=60 \
    -print_final_stats=1 "$work" 2>&1 |
    grep -E '^(#[0-9]+.*(DONE|INITED)|stat::|==|SUMMARY|game ended|artifact|Test unit)' || true
# libFuzzer writes a crash-, leak-, timeout- or oom- file for each input that shows a fault
shopt -s nullglob
found=(crash-* leak-* timeout-* oom-*)
if [ ${#found[@]} -gt 0 ]; then
    echo "the fuzzer found a fault: ${found[*]}"
    exit 1
fi
