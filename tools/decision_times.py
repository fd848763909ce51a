#!/usr/bin/env python3
"""Times level-3 decisions from the outside: plays self-play games (levels 3 and 3) and notes
when each piece of output arrives. The program writes its output at every turn, so the gap
between two arrivals is one turn: a decision and its printing.
Usage: tools/decision_times.py [reversi] [games]"""
import os
import statistics
import subprocess
import sys
import time

program = sys.argv[1] if len(sys.argv) > 1 else "build/default/reversi"
games = int(sys.argv[2]) if len(sys.argv) > 2 else 10
gaps, game_times = [], []
for _ in range(games):
    start = time.monotonic()
    p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    p.stdin.write(b"3\n3\n")
    p.stdin.close()
    last = None
    while True:
        chunk = os.read(p.stdout.fileno(), 65536)
        now = time.monotonic()
        if not chunk:
            break
        if last is not None:
            gaps.append(now - last)
        last = now
    if p.wait() != 0:
        sys.exit(f"game ended with status {p.returncode}")
    game_times.append(time.monotonic() - start)
gaps.sort()
ms = lambda s: f"{s * 1e3:.2f} ms"
print(f"{games} games, {len(gaps)} turns timed")
print(f"turn: median {ms(statistics.median(gaps))}, 99th percentile "
      f"{ms(gaps[int(len(gaps) * 0.99)])}, longest {ms(gaps[-1])}")
print(f"game: median {ms(statistics.median(game_times))}, longest {ms(max(game_times))}")
