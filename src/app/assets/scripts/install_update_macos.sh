#!/bin/bash
# ZENTRIX III update installer.
# Usage: install_update_macos.sh <disk image> <application bundle> <process id>
# Waits for the running program to end, installs the application from the
# disk image over the bundle and starts it again. Every argument is used
# quoted; nothing is evaluated by a shell.
set -u

DMG="${1:-}"
BUNDLE="${2:-}"
OLD_PID="${3:-}"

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

APP=""
for candidate in "$MOUNT"/*.app; do
    if [ -d "$candidate" ]; then
        APP="$candidate"
        break
    fi
done
[ -n "$APP" ] || fail "no application in the disk image"

# The program checked the image before starting this script; check again
# what is actually copied.
/usr/bin/codesign --verify --deep --strict "$APP" || fail "signature not valid"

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
