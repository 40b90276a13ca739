#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (a compiler warning is an error) and runs every test (the style and
# layer checks included). Then clang-tidy checks the lines changed since main (on main: in the
# last commit), and the benchmarks, built for release, each run once for a moment so that none
# of them rots; their figures go to files in the build folder, not to the log.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=${BUILD_DIR:-build-sanitize}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTO_SANITIZE=ON \
  -DVELTO_WERROR=ON -DVELTO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
(
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export QT_QPA_PLATFORM=offscreen
  cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
)

BUILD_DIR=$build ./scripts/tidy-changed.sh

# The benchmarks take minutes under the sanitizers (the plain-walk cases are quadratic), so
# they run from a release build, as for their figures.
bench_build=${BENCH_BUILD_DIR:-build-rel}
cmake -S . -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTO_WERROR=ON \
  -DVELTO_BUILD_BENCH=ON >/dev/null
cmake --build "$bench_build" --parallel "$(nproc)" --target benchmarks
mkdir -p "$bench_build/bench-smoke"
for source in bench/*.cpp; do
  name=$(basename "$source" .cpp)
  figures=$bench_build/bench-smoke/$name.txt
  if ! timeout 600 "$bench_build/bin/$name" --benchmark_min_time=0 >"$figures" 2>&1; then
    tail -n 40 "$figures"
    echo "benchmark $name failed (output in $figures)" >&2
    exit 1
  fi
done
echo "benchmarks: each ran once (figures in $bench_build/bench-smoke/)"
