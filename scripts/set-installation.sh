#!/usr/bin/env bash
# Sets up what this installation has, in the settings store the programs use
# (scripts/settings-store.sh says which):
#
#     scripts/set-installation.sh locator pointer|camera|none
#         the locator of the production program ("Locator" of section "Production": 1 the
#         pointer pen on the head, 2 the camera, 0 none)
#     scripts/set-installation.sh feeder on|off
#         whether the production run asks the sheet feeder (Jtq) for its sheets
#         ("FeederLink" of section "Production")
#     scripts/set-installation.sh camera-device DEVICE
#         the camera the production program opens ("CameraDevice" of section "Production"):
#         a Video4Linux2 device such as /dev/video1, or sim:SOCKET for the simulated camera
#         that build-*/tests/simulated_table --camera SOCKET serves
set -euo pipefail
. "$(dirname "$0")/settings-store.sh"
usage() {
  echo "usage: $0 locator pointer|camera|none" >&2
  echo "       $0 feeder on|off" >&2
  echo "       $0 camera-device DEVICE" >&2
  exit 2
}
[ $# -eq 2 ] || usage
case "$1" in
  locator)
    case "$2" in
      none) value=0 ;;
      pointer) value=1 ;;
      camera) value=2 ;;
      *) usage ;;
    esac
    write_setting Production Locator 4 "$(dword_hex "$value")"
    echo "Locator: $2 (Locator in section Production of $settings_store)"
    ;;
  feeder)
    case "$2" in
      on) value=1 ;;
      off) value=0 ;;
      *) usage ;;
    esac
    write_setting Production FeederLink 4 "$(dword_hex "$value")"
    echo "Feeder link $2 (FeederLink $value in section Production of $settings_store)"
    ;;
  camera-device)
    [ -n "$2" ] || usage
    write_setting Production CameraDevice 1 "$(text_hex "$2")"
    echo "Camera device: $2 (CameraDevice in section Production of $settings_store)"
    ;;
  *) usage ;;
esac
