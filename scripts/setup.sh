#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the system needs.
# This is the one place that lists system dependencies. Quiet and quick when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format clang-tidy time mold
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libdxflib-dev libpolyclipping-dev
  libsqlite3-dev sqlite3 libexpat1-dev
  qt6-base-dev libgl-dev fonts-dejavu-core libfreetype-dev libfontconfig-dev
  ghostscript libpotrace-dev netpbm
  libv4l-dev libtiff-dev
  locales
  shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl
  clang libclang-rt-dev
  xvfb libx11-dev libxtst-dev openbox
)

# And what the programs need at run time (the installation medium's setup names the missing).
while IFS= read -r package; do
  case "$package" in "" | "#"*) continue ;; esac
  packages+=("$package")
done <"$(dirname "$0")/runtime-packages.txt"

# One question to the package database for all of them (it names each installed one; an
# unknown name makes it fail, which only means that package is missing).
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
  installed[$p]=1 # named once, also when both lists hold it
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Runs an apt-get step; when it fails, says what failed and why (another program holding the
# package database is the usual cause) and ends with status 1.
apt_step() {
  local output
  if output=$("$@" 2>&1); then
    return 0
  fi
  echo "setup.sh: setting up the Debian packages the build needs failed ($*)." >&2
  if grep -qi 'lock' <<<"$output"; then
    echo "setup.sh: another program (a software update or a package manager) holds the" \
      "package database locked; let it finish and run this again." >&2
  else
    sed 's/^/  /' <<<"$output" >&2
    echo "setup.sh: once that is mended, running this again goes on from there." >&2
  fi
  exit 1
}

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt_step $sudo apt-get update -qq
  apt_step $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A German locale, so the tests can show that numbers sent to the table keep their decimal
# point whatever locale the operator's desktop uses.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
