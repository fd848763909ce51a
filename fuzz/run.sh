#!/usr/bin/env bash
# Builds the fuzz harness (clang, address and undefined-behaviour sanitizers) and fuzzes whole
# games for the given number of seconds (default 60), starting from the seed corpus.
# Usage: fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
work=fuzz/corpus-work
mkdir -p "$work"
cp -n fuzz/corpus/* "$work"/ 2>/dev/null || true
./build/fuzz/fuzz/reversi_fuzzer -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 "$work" 2>&1 | grep -E '^(#[0-9]+.*(DONE|INITED)|stat::|==|SUMMARY|game ended)' || true
# libFuzzer writes crash-*, leak-* or timeout-* files for what it found
if ls crash-* leak-* timeout-* oom-* >/dev/null 2>&1; then
    echo "the fuzzer found a fault: $(ls crash-* leak-* timeout-* oom-* 2>/dev/null)"
    exit 1
fi
