#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test and run the program.
# Only what is missing is installed: when every package is present, no
# package manager runs at all. Every name is a real package, never a name
# another package only provides (dpkg-query never reports those installed).
#
#   scripts/install-deps.sh           install what is missing
#   scripts/install-deps.sh --check   install nothing; list what is missing
#                                     and exit 1 if anything is
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev qt6-pdf-dev
  qt6-httpserver-dev qt6-websockets-dev
  qt6-l10n-tools qt6-tools-dev
  qcoro-qt6-dev qtkeychain-qt6-dev
  libquazip1-qt6-dev libxlsxwriter-dev libzip-dev zlib1g-dev
  libgl-dev libxkbcommon-dev
  qt6-qpa-plugins qt6-image-formats-plugins fonts-dejavu-core fonts-roboto-unhinted fonts-noto-core fonts-noto-color-emoji
  xvfb xauth poppler-utils python3-openpyxl python3-docx
  dbus gnome-keyring
)

missing=()
for p in "${PACKAGES[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ "${1:-}" = "--check" ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: missing: ${missing[*]}" >&2
    exit 1
  fi
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  # Another install running beside this one holds the package manager's
  # lock: wait for it rather than fail at once.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
