# Writes values into the settings store the programs use: $VELTO_REGISTRY when set, else
# $XDG_CONFIG_HOME/velto/registry.sqlite (~/.config/velto/registry.sqlite), under the settings
# key SoftWare\Pendrax\Velto. Sourced by the scripts that set up an installation:
#
#     . "$(dirname "$0")/settings-store.sh"
#     write_setting "" PortDevice1 1 "$(text_hex /dev/ttyUSB0)"     # a text in the key's root
#     write_setting Production Locator 4 "$(dword_hex 1)"           # a number in a section

# The value bytes of a text (with its terminating NUL) and of a 32-bit number (4 bytes,
# little-endian), in hexadecimal.
text_hex() {
  printf '%s' "$(printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n')00"
}
dword_hex() {
  local n=$(( $1 & 0xFFFFFFFF ))
  printf '%02x%02x%02x%02x' $(( n & 255 )) $(( (n >> 8) & 255 )) $(( (n >> 16) & 255 )) \
    $(( (n >> 24) & 255 ))
}

# write_setting SECTION NAME TYPE HEX: SECTION "" is the key's root; TYPE 1 a text, 4 a number.
# Section and name are the scripts' own words, never the user's.
write_setting() {
  local section=$1 name=$2 type=$3 hex=$4 store config version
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
    return 1
  fi
  # The key of the value: the product key, or its section below it.
  local key="SELECT v.id FROM registry_keys v JOIN registry_keys p ON v.parent = p.id
    JOIN registry_keys s ON p.parent = s.id JOIN registry_keys h ON s.parent = h.id
    WHERE h.parent = 0 AND h.name = 'HKEY_CURRENT_USER' AND s.name = 'SoftWare'
      AND p.name = 'Pendrax' AND v.name = 'Velto'"
  local add_section=""
  if [ -n "$section" ]; then
    add_section="INSERT OR IGNORE INTO registry_keys (parent, name) SELECT id, '$section' FROM ($key);"
    key="SELECT id FROM registry_keys WHERE name = '$section' AND parent = ($key)"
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
$add_section
INSERT OR REPLACE INTO registry_values (key, name, type, data)
  SELECT id, '$name', $type, x'$hex' FROM ($key);
COMMIT;
SQL
  settings_store=$store
}
