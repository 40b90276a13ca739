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
  xvfb libx11-dev libxtst-dev
)

# And what the programs need at run time (the installation medium's setup names the missing).
while IFS= read -r package; do
  case "$package" in "" | "#"*) continue ;; esac
  packages+=("$package")
done <"$(dirname "$0")/runtime-packages.txt"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A German locale, so the tests can show that numbers sent to the table keep their decimal
# point whatever locale the operator's desktop uses.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
