#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the program, when missing.
set -euo pipefail
PKGS=(cmake g++ ninja-build ccache pkg-config lld
      qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev libgl-dev
      libqcustomplot-dev libqcustomplot2.1-qt6
      libgtest-dev libgmock-dev libmodbus-dev libgif-dev openssl
      poppler-utils imagemagick python3-xlrd unrtf libxml2-utils libwmf-bin fonts-urw-base35
      xvfb xauth breeze-icon-theme openbox)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
