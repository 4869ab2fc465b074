#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, testing and
# starting Quillora need. Only what is missing is installed, and the package
# lists are refreshed only when something is; running it again does nothing.
# Needs root, or sudo for a user who has it.
set -euo pipefail

packages=(
  # compiler and build tools
  build-essential g++ cmake ninja-build pkg-config
  # Qt 6 Widgets and Qt Test; Qt6Gui's CMake package requires OpenGL headers
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # Qt's SVG image plug-in, for the program's icon in the window
  libqt6svg6
  # without a font the window's text is drawn as nothing
  fontconfig fonts-dejavu-core
  # libraries of the platform layer
  nlohmann-json3-dev libpugixml-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev fiu-utils libfiu-dev
  # starting the editor and its tests without a display, D-Bus for notifications
  xvfb xauth dbus
  # a notification daemon for the tests of desktop notifications
  notification-daemon
  # the validators of the desktop entry and of the AppStream metainfo
  desktop-file-utils appstream
  # setpriv and mount, used by tests that drop privileges or mount a folder read-only
  util-linux
)

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: apt-get and dpkg-query are needed (Debian 12 or a system like it)." >&2
  echo "install-deps: install these packages by other means: ${packages[*]}" >&2
  exit 1
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != installed ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: everything needed is installed."
  exit 0
fi

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: installing them needs root or sudo; run this script as root." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
