#!/bin/sh
# Plays the sample job beside this script on the cutting table. Dravon deletes the job it has
# played, so it plays a copy and the sample stays for the next time.
set -u
here=$(cd "$(dirname "$0")" && pwd -P) || exit 1
copy=$(mktemp "${TMPDIR:-/tmp}/200XXXXXX") || exit 1
if ! cp "$here/sample-job.spool" "$copy"; then
  rm -f "$copy"
  exit 1
fi
"$here/Dravon" "$copy"
status=$?
# A run that failed before it played the job leaves the copy.
rm -f "$copy"
exit $status
