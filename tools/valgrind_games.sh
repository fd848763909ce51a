#!/usr/bin/env bash
# Plays a whole game at each computer level, and a human game, under valgrind's memory checker:
# any error it finds fails the run. Valgrind shows the program a processor without AVX-512, so the
# look-ahead runs its x86-64-v3 variant there. Usage: tools/valgrind_games.sh [reversi]
set -euo pipefail
program=${1:-build/default/reversi}
for input in '1\n1\n' '2\n2\n' '3\n3\n' '0\n3\nf4\n:q\n' '0\n0\nf4\nzz\n'; do
    status=0
    printf '%b' "$input" | valgrind -q --error-exitcode=99 --leak-check=full "$program" >/dev/null 2>/tmp/valgrind.$$ || status=$?
    # 0 after a finished game or :q, 2 when the input runs out at a human's turn
    if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
        cat /tmp/valgrind.$$; rm -f /tmp/valgrind.$$
        echo "valgrind: game with input '$input' ended with status $status"; exit 1
    fi
    echo "valgrind: clean game with input '$input' (status $status)"
done
rm -f /tmp/valgrind.$$
