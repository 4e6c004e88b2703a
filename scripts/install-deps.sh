#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test and run the program.
# Idempotent: packages already present are skipped by apt-get.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6svg6-dev qt6-pdf-dev
  qt6-httpserver-dev libqt6websockets6-dev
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
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
