#!/usr/bin/env bash
# Runs a command with its own Secret Service: a private D-Bus session bus and
# a gnome-keyring whose default ("login") collection is created and unlocked
# in a temporary folder. The user's own keyring is never touched, and
# everything is removed when the command ends.
# Usage: with_keyring.sh <program> [arguments...]
set -euo pipefail

if [ "${ZENTRIX_TEST_KEYRING:-}" = "1" ]; then
    # Inside the private session: unlocking with a password on standard
    # input creates the login collection, without which writes fail.
    printf '%s' "zentrix-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$@"
fi

for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with_keyring: $tool is missing (Debian packages dbus, gnome-keyring)" >&2
        exit 1
    fi
done

home="$(mktemp -d "${TMPDIR:-/tmp}/zentrix3_keyring.XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/data" "$home/config" "$home/cache" "$home/run"
export XDG_DATA_HOME="$home/data"
export XDG_CONFIG_HOME="$home/config"
export XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run"
export ZENTRIX_TEST_KEYRING=1
unset GNOME_KEYRING_CONTROL SSH_AUTH_SOCK DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- /bin/bash "$0" "$@"
