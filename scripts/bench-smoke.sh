#!/usr/bin/env bash
# Builds the benchmarks for release (BENCH_BUILD_DIR, default build-rel) and runs each once for a
# moment, so that none of them rots: a build error, a crash, a failed check or a benchmark that
# reports an error fails. The figures of such a short run mean nothing: they go to
# <build>/bench-smoke/<program>.txt, not to the log. Under the sanitizers the benchmarks would
# take minutes (the plain-walk cases are quadratic); warnings are not errors here, as the
# sanitizer build holds the same sources to that and gcc's -O3 brings false positives. The tests
# are configured in the same tree: the test command (scripts/test.sh) runs them there as well.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-rel}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELTO_BUILD_BENCH=ON -DVELTO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "${VELTO_JOBS:-$(nproc)}" --target benchmarks
mkdir -p "$build/bench-smoke"
for source in bench/*.cpp; do
  name=$(basename "$source" .cpp)
  figures=$build/bench-smoke/$name.txt
  start=$SECONDS
  if ! timeout 600 "$build/bin/$name" --benchmark_min_time=0 >"$figures" 2>&1 ||
    grep -q 'ERROR OCCURRED' "$figures"; then
    tail -n 40 "$figures"
    echo "benchmark $name failed (its output: $figures)" >&2
    exit 1
  fi
  echo "benchmark $name ran ($((SECONDS - start)) s)"
done
