#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Emberlord
# need, when any is missing. Safe to run again: it only installs what is absent.
set -euo pipefail

packages=(
  # build
  g++ make cmake pkgconf
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins
  # lrelease compiles the translations at build time (lupdate refreshes them)
  qt6-l10n-tools
  # Qt's Wayland platform: the app is a native client of a Wayland session
  qt6-wayland
  libturbojpeg0-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the start-up benchmark's watcher: the X server's DAMAGE extension
  libxdamage-dev
  # the photo wall: Boost.Beast's HTTP parser (headers only) and the SQLite
  # and PostgreSQL drivers of Qt Sql
  libboost-dev libqt6sql6-sqlite libqt6sql6-psql
  # the fonts the app loads at start
  fonts-dejavu-core fonts-dejavu-extra
  # the footprint benchmark's plain Xlib floor
  libxft-dev libxext-dev
)
if [ "${1:-}" = "--test" ]; then
  packages+=(
    # end-to-end tests and the footprint benchmark: a virtual X server, real
    # X input, a null audio sink, and xclock as the idle baseline
    xvfb xauth xdotool x11-apps python3 pulseaudio pulseaudio-utils procps
    # a window manager, for what only one does (full screen)
    openbox
    # the window's pixels in end-to-end tests (import, convert) and the docs'
    # screenshots
    imagemagick
    # desktop services on a private bus; the install check's validators
    dbus desktop-file-utils appstream x11-utils util-linux
    # the screen reader check: the accessibility bus and its Python client
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
    # the photo wall's tests: a throw-away PostgreSQL cluster and a headless
    # browser for the page
    postgresql chromium
    # the Debian packages (scripts/package): their build, lintian, and the
    # service's checks (systemd-analyze; systemd-sysusers for the user)
    dpkg-dev debhelper fakeroot lintian systemd
    # the app under a headless Weston (a Wayland compositor) and its tools
    weston
    # the formatting check and the static checks
    clang-format clang-tidy
    # the fuzz targets: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-14-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# --no-install-recommends keeps the GTK platform theme out: with it a Qt app
# loads GTK and grows from about 28 to about 98 MB.
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
