#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked keyring
# (gnome-keyring's Secret Service) whose files live in a temporary HOME, so
# tests never touch the user's own keyring. The command sees
# PELMORA_TEST_KEYRING=1, which the keychain tests require before they write.
#
#   tests/native/with_keyring.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
for tool in dbus-run-session gnome-keyring-daemon dbus-send; do
  command -v "$tool" >/dev/null || {
    echo "$0: $tool is missing (Debian packages gnome-keyring and dbus-x11)" >&2
    exit 1
  }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"

# Everything below runs inside the private session bus.
cat >"$scratch/session.sh" <<'INNER'
set -euo pipefail
# The password only has to match the keyring it creates on first use.
eval "$(printf 'pelmora-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL

owner_pid() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null | awk '{print $2}'
}
# The daemon registers its name on the bus a moment after it answers.
daemon=""
for _ in $(seq 1 100); do
  daemon=$(owner_pid)
  [ -n "$daemon" ] && break
  sleep 0.05
done
if [ -z "$daemon" ]; then
  echo "with_keyring.sh: the keyring daemon did not appear on the session bus" >&2
  exit 1
fi

set +e
PELMORA_TEST_KEYRING=1 "$@"
status=$?
set -e
kill "$daemon" 2>/dev/null || true
exit "$status"
INNER

HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_CACHE_HOME="$scratch/home/.cache" XDG_RUNTIME_DIR="$scratch/runtime" \
  dbus-run-session -- bash "$scratch/session.sh" "$@"
