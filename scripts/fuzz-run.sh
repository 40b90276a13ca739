#!/usr/bin/env bash
# Runs one fuzz target for as long as asked, for a deeper run than the test command's:
#   scripts/fuzz-run.sh <target> [seconds] [more libFuzzer options]
# Builds the fuzz targets with clang (build dir build-fuzz, or $FUZZ_BUILD_DIR) first. The
# corpus grows in <build>/corpus/<target> (it starts from the target's seeds and regression
# inputs); a crash, leak or timeout leaves its input in <build>/findings/<target>/. Every
# input that ever failed belongs in tests/fuzz/<target>/regressions with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?"usage: $0 <target> [seconds] [libFuzzer options]"}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
build=${FUZZ_BUILD_DIR:-build-fuzz}
source=tests/fuzz/$target
[ -d "$source" ] || { echo "no fuzz target $target" >&2; exit 2; }

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTO_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "${FUZZ_BUILD_JOBS:-4}" --target "fuzz_$target" >/dev/null

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
scratch=$(mktemp -d "${FUZZ_SCRATCH:-/tmp}/velto-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

options=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048
         -artifact_prefix="$findings/" -print_final_stats=1)
dict=$(ls "$source"/*.dict 2>/dev/null | head -n 1 || true)
[ -n "$dict" ] && options+=(-dict="$dict")
TMPDIR=$scratch "$build/fuzz/fuzz_$target" "${options[@]}" "$@" \
  "$corpus" "$source/seeds" "$source/regressions"
