#!/bin/sh
# Usage: check_manual_page.sh GROFF PAGE
# The manual page as groff reads it with every warning on: it must have nothing to say.
said=$("$1" -man -ww -z "$2" 2>&1) || { echo "$said"; exit 1; }
[ -z "$said" ] || { echo "$said"; exit 1; }
