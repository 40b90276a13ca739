# Writes values into the settings store the programs use: $VELTO_REGISTRY when set, else
# $XDG_CONFIG_HOME/velto/registry.sqlite (~/.config/velto/registry.sqlite), under the settings
# key SoftWare\Pendrax\Velto. Sourced by the scripts that set up an installation (POSIX sh, so
# the installation's setup script can source it too):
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
  _dword_n=$(( $1 & 0xFFFFFFFF ))
  printf '%02x%02x%02x%02x' $(( _dword_n & 255 )) $(( (_dword_n >> 8) & 255 )) \
    $(( (_dword_n >> 16) & 255 )) $(( (_dword_n >> 24) & 255 ))
}

# The store's file, into settings_store.
find_settings_store() {
  settings_store=${VELTO_REGISTRY:-}
  if [ -z "$settings_store" ]; then
    _store_config=${XDG_CONFIG_HOME:-}
    case "$_store_config" in
      /*) ;;
      *) _store_config="$HOME/.config" ;;
    esac
    settings_store="$_store_config/velto/registry.sqlite"
  fi
}

# Whether the store can take a value, as the programs judge it: a new or empty file, or one of
# ours; a damaged file or another program's database is refused with a message. Also finds
# the store (settings_store).
check_settings_store() {
  find_settings_store
  if ! command -v sqlite3 >/dev/null 2>&1; then
    echo "$0: sqlite3 is needed to write the settings store $settings_store" >&2
    return 1
  fi
  [ -s "$settings_store" ] || return 0
  if [ -d "$settings_store" ] || [ ! -r "$settings_store" ] || [ ! -w "$settings_store" ]; then
    echo "$0: the settings store $settings_store cannot be read and written" >&2
    return 1
  fi
  _store_answer=$(sqlite3 "$settings_store" "PRAGMA busy_timeout=5000; PRAGMA user_version;
    SELECT count(*) FROM sqlite_master;" 2>&1) || {
    echo "$0: the settings store $settings_store cannot be used: $_store_answer" >&2
    return 1
  }
  _store_version=$(printf '%s\n' "$_store_answer" | sed -n '2p')
  _store_objects=$(printf '%s\n' "$_store_answer" | sed -n '3p')
  if [ "$_store_version" = 1 ] || { [ "$_store_version" = 0 ] && [ "$_store_objects" = 0 ]; }; then
    return 0
  fi
  echo "$0: $settings_store is no settings store of these programs" >&2
  return 1
}

# write_setting SECTION NAME TYPE HEX: SECTION "" is the key's root; TYPE 1 a text, 4 a number.
# Section and name are the scripts' own words, never the user's.
write_setting() {
  _setting_section=$1
  _setting_name=$2
  _setting_type=$3
  _setting_hex=$4
  check_settings_store || return 1
  mkdir -p "$(dirname "$settings_store")" || return 1

  # The key of the value: the product key, or its section below it.
  _setting_key="SELECT v.id FROM registry_keys v JOIN registry_keys p ON v.parent = p.id
    JOIN registry_keys s ON p.parent = s.id JOIN registry_keys h ON s.parent = h.id
    WHERE h.parent = 0 AND h.name = 'HKEY_CURRENT_USER' AND s.name = 'SoftWare'
      AND p.name = 'Pendrax' AND v.name = 'Velto'"
  _setting_add_section=""
  if [ -n "$_setting_section" ]; then
    _setting_add_section="INSERT OR IGNORE INTO registry_keys (parent, name) SELECT id, '$_setting_section' FROM ($_setting_key);"
    _setting_key="SELECT id FROM registry_keys WHERE name = '$_setting_section' AND parent = ($_setting_key)"
  fi
  # The store's own layout, as the programs create it when the file is new.
  sqlite3 "$settings_store" >/dev/null <<SQL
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
$_setting_add_section
INSERT OR REPLACE INTO registry_values (key, name, type, data)
  SELECT id, '$_setting_name', $_setting_type, x'$_setting_hex' FROM ($_setting_key);
COMMIT;
SQL
}
