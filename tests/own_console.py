#!/usr/bin/env python3
"""reversi.exe in a console of its own, as when double-clicked: under wine at a pseudo-terminal
the program is the only process of a console that all its standard streams are. At the end of
a game it must ask for Enter and wait for it; after :q it must end at once.
Usage: own_console.py COMMAND... (the command that starts reversi.exe under wine)"""
import os
import pty
import re
import select
import sys
import termios
import time

ASK = "pressentertoclosethiswindow"
# wine's console draws the screen with escape sequences, and spaces as cursor moves
ESCAPES = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07")


class Console:
    def __init__(self, command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvp(command[0], command)
        self.raw = b""
        self.status = None

    def text(self):
        return re.sub(r"\s", "", ESCAPES.sub("", self.raw.decode("latin-1")))

    def read(self, seconds, until=None):
        """Reads for `seconds`, or until the text shows `until` (occurrences, text)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if until and self.text().count(until[1]) >= until[0]:
                return True
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    data = b""
                if not data:
                    break
                self.raw += data
        return bool(until) and self.text().count(until[1]) >= until[0]

    def type(self, keys):
        # Wine's console reads keys once it has put the terminal in raw mode; typed before,
        # they would be the terminal's own line, echoed by it.
        end = time.monotonic() + 60
        while termios.tcgetattr(self.fd)[3] & termios.ICANON and time.monotonic() < end:
            self.read(0.1)
        os.write(self.fd, keys.encode())

    def ended(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                return True
            self.read(0.2)
        return False


def fail(console, what):
    print(f"FAILED: {what}; the console showed: {console.text()[-400:]}")
    os.kill(console.pid, 9)
    sys.exit(1)


def start(command, levels):
    console = Console(command)
    for n, level in enumerate(levels, 1):
        if not console.read(120, (n, "level(0ishuman).>")):
            fail(console, f"no level prompt {n}")
        console.type(level + "\r")
    return console


def main():
    command = sys.argv[1:]
    # A finished game: the result, then the question, and the window stays until Enter.
    console = start(command, ["1", "1"])
    if not console.read(120, (1, ASK)):
        fail(console, "no question after the game")
    if not re.search(r"(blackwon|whitewon|drow)" + ASK, console.text()):
        fail(console, "the question does not follow the result")
    if console.ended(2):
        fail(console, "ended without waiting for Enter")
    console.type("\r")
    if not console.ended(60) or console.status != 0:
        fail(console, f"Enter did not end it with status 0 (status {console.status})")
    print("a finished game waits for Enter, then ends with status 0")

    # A person who quits has chosen to stop: no question.
    console = start(command, ["0", "0"])
    if not console.read(120, (1, "black>")):
        fail(console, "no move prompt")
    console.type(":q\r")
    if not console.ended(60) or console.status != 0:
        fail(console, f":q did not end it with status 0 (status {console.status})")
    if ASK in console.text():
        fail(console, "asked for Enter after :q")
    print(":q ends at once with status 0")


if __name__ == "__main__":
    main()
