#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-translations-l10n libgl1-mesa-dev
  libqt6opengl6-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libxcb1-dev
  libgtest-dev libbenchmark-dev
  fontconfig fonts-arphic-uming fonts-wqy-zenhei fonts-liberation
  xvfb xauth
  emf2svg
  view3dscene
  libjpeg62-turbo-dev
  libgumbo-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
