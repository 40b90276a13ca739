#!/usr/bin/env bash
# The fuzz smoke run of the test command: when clang and libFuzzer are installed, builds the
# fuzz targets (build dir build-fuzz, or $FUZZ_BUILD_DIR) and runs every target for
# $FUZZ_SECONDS (20) seconds, all at once, from its seeds and regression inputs, so that a new
# crash near them is caught early. Fails when any target finds something; its input is left
# in <build>/findings/<target>/. Without clang it says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}

if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
       clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz smoke run skipped: clang++ with libFuzzer is not installed"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTO_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "${VELTO_JOBS:-$(nproc)}" --target fuzz_targets

scratch=$(mktemp -d "${FUZZ_SCRATCH:-/tmp}/velto-fuzz-smoke.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
pids=()
targets=()
for source in tests/fuzz/*/seeds; do
  source=${source%/seeds}
  target=${source##*/}
  corpus=$scratch/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings" "$scratch/tmp/$target"
  # A generous timeout: thirteen targets share the machine here, and the heaviest inputs
  # of the geometry targets take seconds each.
  options=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-30}" -rss_limit_mb=2048
           -artifact_prefix="$findings/" -print_final_stats=1)
  dict=$(ls "$source"/*.dict 2>/dev/null | head -n 1 || true)
  [ -n "$dict" ] && options+=(-dict="$dict")
  TMPDIR=$scratch/tmp/$target "$build/fuzz/fuzz_$target" "${options[@]}" \
    "$corpus" "$source/seeds" "$source/regressions" >"$scratch/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
    coverage=$(grep -oE 'cov: [0-9]+' "$scratch/$target.log" | tail -n 1 || true)
    echo "fuzz $target: ${runs:-?} runs, ${coverage:-cov: ?}, nothing found"
  else
    failed=1
    echo "fuzz $target: FOUND A FAULT (input in $build/findings/$target/)"
    tail -n 40 "$scratch/$target.log"
  fi
done
exit $failed
