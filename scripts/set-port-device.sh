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

store=${VELTO_REGISTRY:-}
if [ -z "$store" ]; then
  config=${XDG_CONFIG_HOME:-}
  [[ "$config" == /* ]] || config="$HOME/.config"
  store="$config/velto/registry.sqlite"
fi
mkdir -p "$(dirname "$store")"

version=$(sqlite3 "$store" "PRAGMA busy_timeout=5000; PRAGMA user_version;" | tail -n 1)
if [ "$version" != 0 ] && [ "$version" != 1 ]; then
  echo "$0: $store is no settings store of these programs" >&2
  exit 1
fi

# The device's bytes as they are, in hexadecimal, with the terminating NUL of a text value.
hex=$(printf '%s' "$device" | od -An -v -tx1 | tr -d ' \n')00
# The store's own layout, as the programs create it when the file is new.
sqlite3 "$store" >/dev/null <<SQL
PRAGMA busy_timeout=5000;
PRAGMA journal_mode=WAL;
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS registry_keys (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER NOT NULL,
  name TEXT NOT NULL COLLATE NOCASE,
  UNIQUE (parent, name));
CREATE TABLE IF NOT EXISTS registry_values (
  key INTEGER NOT NULL,
  name TEXT NOT NULL COLLATE NOCASE,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE (key, name));
INSERT OR IGNORE INTO registry_keys (parent, name) VALUES (0, 'HKEY_CLASSES_ROOT');
INSERT OR IGNORE INTO registry_keys (parent, name) VALUES (0, 'HKEY_CURRENT_USER');
PRAGMA user_version=1;
INSERT OR IGNORE INTO registry_keys (parent, name)
  SELECT id, 'SoftWare' FROM registry_keys WHERE parent = 0 AND name = 'HKEY_CURRENT_USER';
INSERT OR IGNORE INTO registry_keys (parent, name)
  SELECT s.id, 'Pendrax' FROM registry_keys s JOIN registry_keys h ON s.parent = h.id
  WHERE h.parent = 0 AND h.name = 'HKEY_CURRENT_USER' AND s.name = 'SoftWare';
INSERT OR IGNORE INTO registry_keys (parent, name)
  SELECT p.id, 'Velto' FROM registry_keys p JOIN registry_keys s ON p.parent = s.id
  JOIN registry_keys h ON s.parent = h.id
  WHERE h.parent = 0 AND h.name = 'HKEY_CURRENT_USER' AND s.name = 'SoftWare'
    AND p.name = 'Pendrax';
INSERT OR REPLACE INTO registry_values (key, name, type, data)
  SELECT v.id, 'PortDevice$port', 1, x'$hex'
  FROM registry_keys v JOIN registry_keys p ON v.parent = p.id
  JOIN registry_keys s ON p.parent = s.id JOIN registry_keys h ON s.parent = h.id
  WHERE h.parent = 0 AND h.name = 'HKEY_CURRENT_USER' AND s.name = 'SoftWare'
    AND p.name = 'Pendrax' AND v.name = 'Velto';
COMMIT;
SQL
echo "Port $port is $device (PortDevice$port in $store)"
