# Shell functions that write the programs' settings store: sourced by the settings scripts.
# The store is the one the programs use: $VELTO_REGISTRY when set, else
# $XDG_CONFIG_HOME/velto/registry.sqlite (~/.config/velto/registry.sqlite).

# The store's path, its folder created.
settings_store() {
  local store=${VELTO_REGISTRY:-}
  if [ -z "$store" ]; then
    local config=${XDG_CONFIG_HOME:-}
    [[ "$config" == /* ]] || config="$HOME/.config"
    store="$config/velto/registry.sqlite"
  fi
  mkdir -p "$(dirname "$store")"
  printf '%s\n' "$store"
}

# write_setting STORE SECTION NAME TYPE HEX: writes the value NAME of SECTION ("" for the root of
# the settings key SoftWare\Pendrax\Velto), of registry TYPE (1 text, 4 number), whose bytes are
# HEX (lower-case hexadecimal digits only), creating the store's layout when the file is new.
write_setting() {
  local store=$1 section=$2 name=$3 type=$4 hex=$5
  local version
  version=$(sqlite3 "$store" "PRAGMA busy_timeout=5000; PRAGMA user_version;" | tail -n 1)
  if [ "$version" != 0 ] && [ "$version" != 1 ]; then
    echo "$0: $store is no settings store of these programs" >&2
    return 1
  fi
  [[ "$hex" =~ ^[0-9a-f]*$ ]] || { echo "$0: bad value bytes" >&2; return 1; }
  [[ "$section" =~ ^[A-Za-z0-9]*$ && "$name" =~ ^[A-Za-z0-9]+$ && "$type" =~ ^[0-9]+$ ]] || {
    echo "$0: bad setting name" >&2
    return 1
  }
  # The settings key, then the section below it when there is one.
  local key="(SELECT v.id FROM registry_keys v JOIN registry_keys p ON v.parent = p.id
    JOIN registry_keys s ON p.parent = s.id JOIN registry_keys h ON s.parent = h.id
    WHERE h.parent = 0 AND h.name = 'HKEY_CURRENT_USER' AND s.name = 'SoftWare'
      AND p.name = 'Pendrax' AND v.name = 'Velto')"
  local sectionSql="" target="$key"
  if [ -n "$section" ]; then
    sectionSql="INSERT OR IGNORE INTO registry_keys (parent, name) SELECT $key, '$section';"
    target="(SELECT id FROM registry_keys WHERE parent = $key AND name = '$section')"
  fi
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
$sectionSql
INSERT OR REPLACE INTO registry_values (key, name, type, data)
  SELECT $target, '$name', $type, x'$hex';
COMMIT;
SQL
}

# The bytes of a 32-bit number as the store keeps them: little-endian, in hexadecimal.
dword_hex() {
  local value=$1
  printf '%02x%02x%02x%02x' $((value & 255)) $(((value >> 8) & 255)) \
    $(((value >> 16) & 255)) $(((value >> 24) & 255))
}
