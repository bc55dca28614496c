#!/usr/bin/env bash
# Installs what building, running and testing need, through apt-get (with sudo when not root),
# and only when something is missing. Given package names, installs those instead.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config python3
    # the tests of the component tier, on either back end
    doctest-dev
    qt6-base-dev libgl-dev qt6-qpa-plugins
    fonts-liberation
    # the end-to-end suite and screenshots: a real X server, a window manager and X tools
    xvfb openbox xdotool x11-utils imagemagick
    # validators for the desktop entry and the AppStream file
    desktop-file-utils appstream
    # the Debian package
    dpkg-dev file
)

[ $# -eq 0 ] || packages=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
