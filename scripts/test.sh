#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (a compiler warning is an error) and runs every test (the format and
# layer checks included). Then clang-tidy checks the lines changed since main, or on main those
# of the last commit (scripts/tidy-changed.sh), and each benchmark runs once from a release
# build, its figures kept out of the log (scripts/bench-smoke.sh). Every test then runs once more
# in that release build, the one users run: the optimiser and the plain allocator (which reuses
# a freed address at once, where the sanitizer's quarantine never does) show faults the
# sanitizer build hides.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/setup.sh
build=${BUILD_DIR:-build-sanitize}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTO_SANITIZE=ON \
  -DVELTO_WERROR=ON -DVELTO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Runs every test of the build tree $1, all in the same surroundings.
run_tests() (
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export QT_QPA_PLATFORM=offscreen
  cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
)
run_tests "$build"

BUILD_DIR=$build ./scripts/tidy-changed.sh

./scripts/bench-smoke.sh

# The release tree the benchmarks were built in holds the tests too: build the rest and run them.
release=${BENCH_BUILD_DIR:-build-rel}
cmake --build "$release" --parallel "$(nproc)"
run_tests "$release"

# Fuzz smoke run: every fuzz target for about 20 seconds, all at once, when clang and libFuzzer
# are installed (the replay of every fuzz input under the sanitizers is part of ctest above).
cd "$root"
./scripts/fuzz-smoke.sh
