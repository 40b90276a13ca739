#!/usr/bin/env bash
# Builds the system and starts the job editor. The programs arrive with their own issues;
# until then this only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
if [ -x build/bin/Velto ]; then
  exec build/bin/Velto "$@"
fi
echo "Built. The job editor arrives with its own issue."
