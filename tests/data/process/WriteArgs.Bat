#!/bin/sh
# Writes every argument after the first on a line of its own into the file named by the first.
out="$1"
shift
printf '%s\n' "$@" > "$out"
