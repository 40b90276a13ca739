#!/usr/bin/env bash
# Builds the system and shows the production program Dravon at work: it plays the sample job
# (tests/data/production/sample-job.spool, as the job editor's production manager writes it) on
# a simulated cutting table, then prints what Dravon reported and every byte the table
# received. Settings and temporary files go to a throwaway folder; nothing of the user's is
# touched. With a display Dravon shows its progress window. It ends with a verdict: whether the
# table received what the sample job is recorded to send (tests/data/production/sample-job.table).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The build's progress goes to a log, shown only when the build fails.
mkdir -p build
log=build/run-build.log
echo "Building Dravon and the simulated table (progress in $log) ..."
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build build --parallel "$(nproc)" --target Dravon simulated_table; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed (log: $log)." >&2
  exit 1
fi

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
mkdir -p "$work/tmp"
export VELTO_REGISTRY="$work/registry.sqlite"
export TMPDIR="$work/tmp/"

# The simulated table (a small program built beside the tests): it prints the device to use
# as its serial port, answers on it, and writes what it read when it is stopped.
build/tests/simulated_table --record "$work/received" >"$work/table" &
table_pid=$!
for _ in $(seq 200); do
  [ -s "$work/table" ] && break
  sleep 0.05
done
device=$(head -n 1 "$work/table")
if [ -z "$device" ]; then
  echo "The simulated table did not start." >&2
  exit 1
fi
./scripts/set-port-device.sh 1 "$device" >/dev/null

job="$work/tmp/200101.tmp"
cp tests/data/production/sample-job.spool "$job"
echo "Dravon plays $(basename "$job") on the simulated table at $device ..."
set +e
build/bin/Dravon "$job" 2>"$work/messages"
status=$?
set -e

# Let the table read what is still on its line, then stop it.
sleep 0.5
kill -TERM "$table_pid"
wait "$table_pid" || true
table_pid=""

echo
if [ -s "$work/messages" ]; then
  echo "Dravon reported:"
  sed 's/^/  /' "$work/messages"
elif [ -e "$job" ]; then
  echo "Dravon ended without playing the job."
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Dravon ended and deleted the job file; a message of its would have shown in its window."
else
  echo "Dravon played the job without a message (and deleted the job file, as it does)."
fi
echo
echo "The table received ($(wc -c <"$work/received") bytes):"
tr -d '\r' <"$work/received" | sed 's/^/  /'

# The verdict: the received bytes against the recorded stream of the sample job.
echo
expected=tests/data/production/sample-job.table
echo "Dravon's exit status: $status (0: the job was played)"
if cmp -s "$expected" "$work/received"; then
  echo "The table received the expected $(wc -c <"$expected") bytes."
else
  difference=$(cmp "$expected" "$work/received" 2>&1 | head -n 1 || true)
  echo "The table did not receive what the sample job should send ($expected):"
  echo "  ${difference:-the received bytes differ}"
  exit 1
fi
