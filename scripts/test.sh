#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (-O1 with line tables; a compiler warning is an error) and runs
# every test (the format and layer checks included). Then clang-tidy checks the lines changed
# since main, or on main those of the last commit (scripts/tidy-changed.sh), and each benchmark
# runs once from a release build, its figures kept out of the log (scripts/bench-smoke.sh).
# Every test then runs once more in that release build, the one users run: the optimiser and
# the plain allocator (which reuses a freed address at once, where the sanitizer's quarantine
# never does) show faults the sanitizer build hides. Each step says what it cost in wall and
# CPU time, so the run's budget can be watched (it must fit a two-core machine).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${VELTO_JOBS:-$(nproc)}

# step NAME COMMAND...: runs a step and says its wall and CPU time.
step() {
  local name=$1
  shift
  /usr/bin/time -f "step $name: %e s wall, %U s user, %S s system" "$@"
}

# Runs every test of the build tree $1, all in the same surroundings. Each test program runs
# whole in one process; most of a test's time is spent
# waiting on a pseudo-terminal, a child program or a limit, so twice as many run as there are
# cores.
run_tests() (
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export QT_QPA_PLATFORM=offscreen
  cd "$1" && ctest --output-on-failure --parallel "$((2 * jobs))" --timeout 600
)
export -f run_tests
export jobs

step setup ./scripts/setup.sh
build=${BUILD_DIR:-build-sanitize}
step sanitizer-build bash -c "cmake -S . -B '$build' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTO_SANITIZE=ON -DVELTO_WERROR=ON -DVELTO_BUILD_BENCH=ON >/dev/null &&
  cmake --build '$build' --parallel $jobs"
step sanitizer-tests bash -c 'run_tests "$0"' "$build"

step tidy env BUILD_DIR="$build" ./scripts/tidy-changed.sh

step bench-smoke ./scripts/bench-smoke.sh

# The release tree the benchmarks were built in holds the tests too: build the rest and run them.
release=${BENCH_BUILD_DIR:-build-rel}
step release-build cmake --build "$release" --parallel "$jobs"
step release-tests bash -c 'run_tests "$0"' "$release"

# Fuzz smoke run: every fuzz target for about 20 seconds, all at once, when clang and libFuzzer
# are installed (the replay of every fuzz input under the sanitizers is part of ctest above).
cd "$root"
step fuzz-smoke ./scripts/fuzz-smoke.sh
