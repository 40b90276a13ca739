#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: naming, bugprone, performance) over the C++ lines changed since a
# base revision, so new code keeps the house style while older code is left until it is touched.
#
#   scripts/tidy-changed.sh [base-revision]
#
# The base is by default where this branch left main; on main itself (as in CI on a fresh
# clone) it is the previous commit, so the last commit's changes are checked. Without such a
# revision (a clone of depth 1) there is nothing to compare with and the check passes. Changes
# not yet committed count too. A changed header is checked through a .cpp of the build that
# includes it. Needs a configured build (compile_commands.json) in BUILD_DIR (build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-sanitize}

tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json: configure the build first" >&2
  exit 1
fi

base=${1:-}
if [ -z "$base" ]; then
  head=$(git rev-parse HEAD)
  for main in main origin/main; do
    if git rev-parse -q --verify "$main^{commit}" >/dev/null; then
      fork=$(git merge-base HEAD "$main" 2>/dev/null || true)
      if [ -n "$fork" ] && [ "$fork" != "$head" ]; then
        base=$fork
      fi
      break
    fi
  done
  if [ -z "$base" ] && git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
    base=HEAD~1
  fi
  if [ -z "$base" ]; then
    echo "tidy: no earlier revision to compare with: nothing to check"
    exit 0
  fi
fi

# "file first last" for every run of added or changed lines.
ranges=$(git diff -U0 --no-color --no-ext-diff --src-prefix=a/ --dst-prefix=b/ --diff-filter=d "$base" -- '*.cpp' '*.h' \
    ':(exclude)tests/data' |
  awk '/^\+\+\+ /{ file = substr($0, 7); next }
       /^@@ /{ split($3, added, ","); count = (added[2] == "") ? 1 : added[2];
               start = substr(added[1], 2);
               if (count > 0) print file, start, start + count - 1 }')
if [ -z "$ranges" ]; then
  echo "tidy: no C++ lines changed since $(git rev-parse --short "$base")"
  exit 0
fi
changed=$(awk '{ print $1 }' <<<"$ranges" | sort -u)

# The line filter: clang-tidy matches a name as the end of a path and takes the first that
# matches, so the longer names go first (tests/common/core/X.h before common/core/X.h).
filter=$(for file in $changed; do
    lines=$(awk -v f="$file" '$1 == f { printf "%s[%s,%s]", (n++ ? "," : ""), $2, $3 }' <<<"$ranges")
    printf '%s\t{"name":"%s","lines":[%s]}\n' "${#file}" "$file" "$lines"
  done | sort -rn | cut -f2 | paste -sd, -)

# The .cpp files to run on: the changed ones, and for a changed header its own .cpp or else a
# source of the build that includes it, directly or through other headers of ours.
sources=$(sed -n 's|^ *"file": "\(.*\)",\{0,1\}$|\1|p' "$build/compile_commands.json" |
  sed "s|^$PWD/||" | sort -u)
headers=$(git ls-files '*.h')
includers() { # the files among $2 that include one of the headers $1
  local pattern
  pattern=$(sed 's|.*|#include "&"|' <<<"$1")
  grep -lF -- "$pattern" $2 2>/dev/null || true
}
units=()
for file in $changed; do
  unit=""
  if grep -qxF "$file" <<<"$sources"; then
    unit=$file
  elif [[ $file == *.h ]]; then
    if grep -qxF "${file%.h}.cpp" <<<"$sources"; then
      unit=${file%.h}.cpp
    else
      wanted=$file
      for _ in 1 2 3 4 5 6; do
        unit=$(includers "$wanted" "$sources" | sed -n 1p)
        [ -n "$unit" ] && break
        wanted=$(includers "$wanted" "$headers")
        [ -n "$wanted" ] || break
      done
    fi
  fi
  if [ -n "$unit" ]; then
    units+=("$unit")
  else
    echo "tidy: $file: no source of the build includes it, not checked"
  fi
done
if [ ${#units[@]} -eq 0 ]; then
  exit 0
fi
mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u)

echo "tidy: ${#units[@]} files for the lines changed since $(git rev-parse --short "$base")"
output=$(mktemp)
errors=$(mktemp)
commands=$(mktemp -d)
trap 'rm -rf "$output" "$errors" "$commands"' EXIT
# The test programs' precompiled header is gcc's, which clang cannot read: clang-tidy reads the
# headers it holds instead.
sed -E 's# -Winvalid-pch##g; s# -include [^ ]*/cmake_pch\.hxx# -include gtest/gtest.h -include gmock/gmock.h#g' \
  "$build/compile_commands.json" \
  >"$commands/compile_commands.json"
printf '%s\n' "${units[@]}" |
  xargs -P "${VELTO_JOBS:-$(nproc)}" -n 1 "$tidy" -p "$commands" --quiet --extra-arg=-Wno-unknown-warning-option \
    --line-filter="[$filter]" \
    >"$output" 2>"$errors" || true
# Beyond its counts, clang-tidy says on stderr only what stops it (a bad .clang-tidy, a crash).
trouble=$(grep -vE '^([0-9]+ warnings?( and [0-9]+ errors?)? generated\.|Error while processing .*\.)$' \
  "$errors" || true)
if [ -n "$trouble" ]; then
  echo "$trouble" >&2
  echo "tidy: clang-tidy could not run" >&2
  exit 1
fi
# Compiler diagnostics are not ours to judge here: gcc already builds with -Werror, and clang 14
# (clang-tidy's compiler) lacks some C++20 that gcc has, such as parenthesized aggregate
# initialisation. A header's findings come once per source that includes it: each is shown once.
findings=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (error|warning): .*\[[a-z]' "$output" |
  grep -vE '\[clang-diagnostic-[a-z0-9-]+(,-warnings-as-errors)?\]$' | sed "s|^$PWD/||" |
  awk '!seen[$0]++' || true)
unparsed=$(grep -E '\[clang-diagnostic-error\]$' "$output" | cut -d: -f1 | sed "s|^$PWD/||" |
  sort -u || true)
for file in $unparsed; do
  echo "tidy: $file: clang 14 cannot compile all of it, so its checks may miss something"
done
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: the changed lines break the rules above (.clang-tidy says why each rule is there)" >&2
  exit 1
fi
