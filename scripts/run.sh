#!/usr/bin/env bash
# Builds the system and runs the main job on its defaults: the job editor Velto, without a
# display, runs the sample script that ships beside it (build/bin/Samples/Sample.txt). The
# script opens the job template Sample.prm, imports the drawing Sample.dxf onto the template's
# layers "Cut" and "Crease", adds four registration marks at the drawing's corners and
# produces one copy: the editor's production manager writes the job file and starts the
# production program Dravon on it, which plays it on a simulated cutting table. Then it prints
# what the programs reported and every byte the table received, and ends with a verdict:
# whether the table received what the sample job is recorded to send
# (tests/data/samples/sample-script.table).
#
#     scripts/run.sh             the road above; Dravon places the job without locating marks
#     scripts/run.sh --camera    the same with the camera locator: the simulated table also
#                                serves a camera that sees the sample's four marks
#
# Settings, temporary files and the desktop registration go to a throwaway folder; nothing of
# the user's is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
camera=0
case "${1:-}" in
  "") ;;
  --camera) camera=1 ;;
  *)
    echo "usage: $0 [--camera]" >&2
    exit 2
    ;;
esac
./scripts/setup.sh
# What a user's first hour takes besides the sample's road: Contour traces bitmaps for
# import, Dravon plays its sounds, the desktop entry shows the icon.
# The build's output goes to a log, shown whole only when the build fails; every few seconds
# the step it has reached ("[done/total]") is shown. It runs as many jobs as there are cores
# (VELTO_JOBS=N caps that).
mkdir -p build
log=build/run-build.log
: >"$log"
jobs=${VELTO_JOBS:-$(nproc)}
echo "Building Velto, Dravon, Contour and the simulated table with $jobs jobs (output in $log) ..."
show_progress() {
  local line next=0
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case $line in
      "["[0-9]*/[0-9]*"]"*)
        if [ "$SECONDS" -ge "$next" ]; then
          echo "  building: ${line%%]*}]"
          next=$((SECONDS + 5))
        fi
        ;;
    esac
  done
}
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build build --parallel "$jobs" --target Velto Dravon simulated_table \
    Contour sounds desktop_icon; } 2>&1 |
  show_progress; then
  cat "$log" >&2
  echo "The build failed (log: $log)." >&2
  exit 1
fi
echo "  built."

work=$(mktemp -d "${TMPDIR:-/tmp}/velto-run-XXXXXX")
table_pid=""
cleanup() {
  if [ -n "$table_pid" ]; then
    kill "$table_pid" 2>/dev/null || true
    wait "$table_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/tmp" "$work/job"
export VELTO_REGISTRY="$work/registry.sqlite"
export TMPDIR="$work/tmp/"
# The editor registers its file types with the desktop at every start: here in the throwaway
# folder.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

# The simulated table (a small program built beside the tests): it prints the device to use
# as its serial port, answers on it, and writes what it read when it is stopped. With the
# camera it also serves a camera over the head that sees the sample's marks (table units,
# 1/100 mm: the marks of Sample.txt where the production manager places the job, radius 3.175 mm).
table_options=(--record "$work/received")
if [ "$camera" = 1 ]; then
  table_options+=(--camera "$work/camera.socket")
  for mark in 318,318 11318,318 318,7318 11318,7318; do
    table_options+=(--mark "$mark,318")
  done
fi
build/tests/simulated_table "${table_options[@]}" >"$work/table" &
table_pid=$!
lines=$((1 + camera))
for _ in $(seq 200); do
  [ "$(wc -l <"$work/table")" -ge "$lines" ] && break
  sleep 0.05
done
device=$(sed -n 1p "$work/table")
if [ -z "$device" ]; then
  echo "The simulated table did not start." >&2
  exit 1
fi
./scripts/set-port-device.sh 1 "$device" >/dev/null
if [ "$camera" = 1 ]; then
  camera_device=$(sed -n 2p "$work/table")
  ./scripts/set-installation.sh locator camera >/dev/null
  ./scripts/set-installation.sh camera-device "$camera_device" >/dev/null
fi

# A copy of the sample in the work folder: the script names the template and the drawing
# without a folder, so they are found in the folder it runs in.
cp build/bin/Samples/Sample.txt build/bin/Samples/Sample.prm build/bin/Samples/Sample.dxf \
  "$work/job/"
echo "Velto runs Sample.txt without a display; Dravon plays the job on the simulated table at $device${camera_device:+ (camera $camera_device)} ..."
set +e
(cd "$work/job" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$root/build/bin/Velto" Sample.txt) 2>"$work/messages"
status=$?
set -e

# Let the table read what is still on its line, then stop it.
sleep 0.5
kill -TERM "$table_pid"
wait "$table_pid" || true
table_pid=""

echo
if [ -s "$work/messages" ]; then
  echo "Velto and Dravon reported:"
  sed 's/^/  /' "$work/messages"
else
  echo "Velto and Dravon reported nothing: every line of the script ran."
fi
# Dravon deletes a job file it has played and keeps one it could not play.
left=$(find "$work/tmp" -maxdepth 1 -name '*.tmp' | head -n 1)
if [ -n "$left" ]; then
  echo "Dravon did not play the job: its job file $(basename "$left") is left."
elif grep -q '^Dravon: ' "$work/messages"; then
  echo "Dravon ended the run with the message above."
elif [ -s "$work/received" ]; then
  echo "Dravon played the job (and deleted its job file, as it does)."
else
  echo "No job reached Dravon."
fi
echo
echo "The table received ($(wc -c <"$work/received") bytes):"
tr -d '\r' <"$work/received" | sed 's/^/  /'

# The verdict: the received bytes against the recorded stream of the sample job.
echo
echo "Velto's exit status: $status (0: the script ran to its end and every line of it worked)"
expected=tests/data/samples/sample-script.table
# With the camera the marks are visited in an order the travel optimisation draws afresh, and
# the head makes its approaches for learning the picture's scale: what must match is the cut
# after the marks were located, which on a sheet lying where the job says is the one recorded
# without the camera.
after_marks() { tr -d '\r' <"$1" | sed -n '/^XX 1001,0;/,$p'; }
if [ "$camera" = 1 ]; then
  if ! grep -q 'XX 1001,0;' "$work/received"; then
    echo "The marks were not located: the table never heard the end of the mark search."
    exit 1
  fi
  if [ "$(after_marks "$expected")" = "$(after_marks "$work/received")" ]; then
    echo "After locating the marks the table received the recorded cut ($expected)."
    [ "$status" = 0 ] || exit 1
  else
    echo "After locating the marks the table did not receive the recorded cut ($expected)."
    exit 1
  fi
elif cmp -s "$expected" "$work/received"; then
  echo "The table received the expected $(wc -c <"$expected") bytes."
  [ "$status" = 0 ] || exit 1
else
  difference=$(cmp "$expected" "$work/received" 2>&1 | head -n 1 || true)
  echo "The table did not receive what the sample job should send ($expected):"
  echo "  ${difference:-the received bytes differ}"
  exit 1
fi
