#!/usr/bin/env bash
# Sets what this installation has, in the settings store the programs use ($VELTO_REGISTRY
# when set, else $XDG_CONFIG_HOME/velto/registry.sqlite):
#
#     scripts/set-installation.sh feeder on|off   # the production run asks the sheet feeder
#                                                 # (Jtq) for its sheets ("FeederLink")
set -euo pipefail
. "$(dirname "$0")/settings-store.sh"

usage() {
  echo "usage: $0 feeder on|off" >&2
  exit 2
}

[ $# -ge 1 ] || usage
case "$1" in
  feeder)
    [ $# -eq 2 ] || usage
    case "$2" in
      on) value=1 ;;
      off) value=0 ;;
      *) usage ;;
    esac
    store=$(settings_store)
    write_setting "$store" Production FeederLink 4 "$(dword_hex "$value")"
    echo "Feeder link $2 (FeederLink $value in section Production of $store)"
    ;;
  *)
    usage
    ;;
esac
