#!/bin/bash
# ZENTRIX III update installer.
# Usage: install_update_macos.sh <disk image> <application bundle> <process id> <application name>
# Waits for the running program to end, installs the application the
# program checked (<application name>, a folder at the top of the disk
# image) over the bundle and starts it again. The new application must be
# validly signed by the same team as the installed bundle. Every argument
# is used quoted; nothing is evaluated by a shell.
set -u

DMG="${1:-}"
BUNDLE="${2:-}"
OLD_PID="${3:-}"
APP_NAME="${4:-}"

fail() {
    echo "install_update: $*" >&2
    exit 1
}

[ -n "$DMG" ] && [ -f "$DMG" ] || fail "disk image missing"
case "$BUNDLE" in
    /*.app) ;;
    *) fail "not an application bundle: $BUNDLE" ;;
esac
case "$OLD_PID" in
    '' | *[!0-9]*) fail "invalid process id" ;;
esac
case "$APP_NAME" in
    */* | .* | '') fail "invalid application name" ;;
    *.app) ;;
    *) fail "invalid application name" ;;
esac

# The signing team (TeamIdentifier) of a bundle; empty when it has none.
team_of() {
    /usr/bin/codesign -dv --verbose=2 "$1" 2>&1 | /usr/bin/sed -n 's/^TeamIdentifier=//p' | /usr/bin/head -n 1
}

[ -d "$BUNDLE" ] || fail "application bundle missing"
EXPECTED_TEAM=$(team_of "$BUNDLE")
case "$EXPECTED_TEAM" in
    '' | 'not set') fail "the installed application has no signing team" ;;
esac

# Wait (at most 60 s) for the old program to end.
for _ in $(seq 1 120); do
    kill -0 "$OLD_PID" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$OLD_PID" 2>/dev/null; then
    fail "the program did not end"
fi

MOUNT="$(/usr/bin/mktemp -d "${TMPDIR:-/tmp}/zentrix3_install.XXXXXX")" || fail "no mount point"
cleanup() {
    /usr/bin/hdiutil detach "$MOUNT" -quiet >/dev/null 2>&1 || true
    /bin/rmdir "$MOUNT" >/dev/null 2>&1 || true
}
trap cleanup EXIT

/usr/bin/hdiutil attach -nobrowse -readonly -noautoopen -mountpoint "$MOUNT" "$DMG" >/dev/null \
    || { /usr/bin/open "$DMG"; fail "cannot mount the disk image"; }

APP="$MOUNT/$APP_NAME"
[ -d "$APP" ] && [ ! -L "$APP" ] || fail "the checked application is not in the disk image"

# The program checked the image before starting this script; check again
# what is actually copied.
/usr/bin/codesign --verify --deep --strict "$APP" || fail "signature not valid"
NEW_TEAM=$(team_of "$APP")
[ "$NEW_TEAM" = "$EXPECTED_TEAM" ] || fail "the new application is signed by another team"
/usr/sbin/spctl --assess --type execute "$APP" || fail "rejected by Gatekeeper"

STAGE="${BUNDLE}.update.$$"
BACKUP="${BUNDLE}.old.$$"
/bin/rm -rf "$STAGE"
/usr/bin/ditto "$APP" "$STAGE" || { /bin/rm -rf "$STAGE"; fail "copy failed"; }

if [ -e "$BUNDLE" ]; then
    /bin/mv "$BUNDLE" "$BACKUP" || { /bin/rm -rf "$STAGE"; fail "cannot move the old bundle"; }
fi
if ! /bin/mv "$STAGE" "$BUNDLE"; then
    [ -e "$BACKUP" ] && /bin/mv "$BACKUP" "$BUNDLE"
    /bin/rm -rf "$STAGE"
    fail "cannot install the new bundle"
fi
/bin/rm -rf "$BACKUP"

/usr/bin/open "$BUNDLE"
/bin/rm -f "$0"
exit 0
