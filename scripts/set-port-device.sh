#!/usr/bin/env bash
# Points serial port N of the programs at a device: writes the settings value "PortDevice<N>"
# (root section of the settings key SoftWare\Pendrax\Velto) into the settings store the
# programs use (scripts/settings-store.sh says which).
#
#     scripts/set-port-device.sh 1 /dev/ttyUSB0
set -euo pipefail
. "$(dirname "$0")/settings-store.sh"
if [ $# -ne 2 ] || ! [[ "$1" =~ ^[1-9][0-9]{0,8}$ ]] || [ -z "$2" ]; then
  echo "usage: $0 PORT DEVICE   (PORT a number from 1, e.g. $0 1 /dev/ttyUSB0)" >&2
  exit 2
fi
port=$1
device=$2
write_setting "" "PortDevice$port" 1 "$(text_hex "$device")"
echo "Port $port is $device (PortDevice$port in $settings_store)"
