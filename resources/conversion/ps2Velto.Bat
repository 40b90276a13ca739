#!/bin/sh
# ps2Velto.Bat: the first step of the job editor's PostScript import. Finds the bounding box
# of a PostScript drawing and writes it, as Ghostscript's bounding-box device reports it, into
# a file whose first line is "%%BoundingBox:" with four integers.
#
# Arguments: the Ghostscript program, the folder holding it, the drawing, the box file.
# The exit status is Ghostscript's.
if [ "$#" -ne 4 ]; then
  echo "usage: ps2Velto.Bat <gs> <gs folder> <drawing> <box file>" >&2
  exit 2
fi
gs="$1"
drawing="$3"
box="$4"
# The device writes the box on standard error; the trailing showpage ends a drawing that has
# none of its own.
exec "$gs" -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox "$drawing" -c showpage 2> "$box"
