#!/usr/bin/env bash
# Points serial port N of the programs at a device: writes the settings value "PortDevice<N>"
# (root section of the settings key SoftWare\Pendrax\Velto) into the settings store, the one
# the programs use: $VELTO_REGISTRY when set, else $XDG_CONFIG_HOME/velto/registry.sqlite
# (~/.config/velto/registry.sqlite).
#
#     scripts/set-port-device.sh 1 /dev/ttyUSB0
set -euo pipefail
if [ $# -ne 2 ] || ! [[ "$1" =~ ^[1-9][0-9]{0,8}$ ]] || [ -z "$2" ]; then
  echo "usage: $0 PORT DEVICE   (PORT a number from 1, e.g. $0 1 /dev/ttyUSB0)" >&2
  exit 2
fi
port=$1
device=$2
. "$(dirname "$0")/settings-store.sh"
store=$(settings_store)

# The device's bytes as they are, in hexadecimal, with the terminating NUL of a text value.
hex=$(printf '%s' "$device" | od -An -v -tx1 | tr -d ' \n')00
write_setting "$store" "" "PortDevice$port" 1 "$hex"
echo "Port $port is $device (PortDevice$port in $store)"
