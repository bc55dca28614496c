#!/usr/bin/env bash
# Installs the packages of the groups named, through apt-get (with sudo when not root), and only
# when something is missing:
#
#   bash scripts/setup.sh build        building and running the program
#   bash scripts/setup.sh test         what the tests need on top of build: an X server and a
#                                      Wayland compositor, their tools, validators, the Debian
#                                      package tools
#   bash scripts/setup.sh windows      the Windows cross-build and Wine to run it
#   bash scripts/setup.sh              build and test
#   bash scripts/setup.sh PACKAGE...   the packages named (any argument that is no group)
#
# Groups can be combined: bash scripts/setup.sh build test windows.
set -euo pipefail

build=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev qt6-qpa-plugins
    # the desktop's settings over X (XSETTINGS), read as GTK reads them
    libxcb1-dev
    # fonts; the second for the Chinese translation
    fonts-liberation fonts-wqy-microhei
    # the translations: the CMake functions, lupdate and lrelease
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    # the window icon, drawn by tools/make_icon.py as the program builds; the tests' scripts
    python3
)
test=(
    # the end-to-end suite and screenshots: a real X server, a window manager and X tools
    xvfb openbox xdotool x11-utils xclip imagemagick
    # the accessibility tree, read over the session bus
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi dbus dbus-x11
    # what a screen reader says: Orca, speaking through speech-dispatcher's dummy output
    orca speech-dispatcher
    # native Wayland
    weston qt6-wayland
    # Qt's GTK theme, what the program's look on GNOME and XFCE is checked against
    qt6-gtk-platformtheme
    # qt6ct's platform theme and colour schemes, under which the main window must match any Qt window
    qt6ct
    # a GTK 3 window the program's colours are held against (built by the tests only), and
    # third-party GTK themes from Debian to hold them in
    libgtk-3-dev yaru-theme-gtk greybird-gtk-theme numix-gtk-theme arc-theme blackbird-gtk-theme
    doctest-dev
    # the definitions of other languages' locales, compiled for the Windows program's tests
    # under Wine, which takes its display language from the locale, and for the packaging
    # checks and the second reproducible build on a Russian desktop
    locales
    # zipinfo: the times of the Windows zip's members, which the reproducible check holds
    unzip
    # the faces the entry field's tests click in: one of TrueType outlines, one of CFF
    fonts-dejavu-core fonts-urw-base35
    # validators for the desktop entry and the AppStream file; the scalable icon drawn for a check
    desktop-file-utils appstream librsvg2-bin
    # the Debian package, and lintian and man to check it
    dpkg-dev file lintian man-db
)
windows=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64
    zip
    # reads the zip back, to check the licence it carries
    unzip
    # compiles the translations into the program
    python3
)

packages=()
[ $# -gt 0 ] || set -- build test
for arg in "$@"; do
    case $arg in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    *) packages+=("$arg") ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    LC_ALL=C dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
# Through env, as sudo clears the environment it is given.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
