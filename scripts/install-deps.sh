#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, skipping those
# already present. Uses sudo when not run as root. With --fuzz, also clang and its
# runtime, which only the fuzz preset uses.
set -euo pipefail

PACKAGES="cmake gnuplot-nox ninja-build g++ pkg-config git clang-format libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libglm-dev librecast-dev libtweeny-dev libcurl4-openssl-dev libcli11-dev libsqlite3-dev libimgui-dev iso-codes iso-flags-png-320x240 mono-mcs mono-runtime libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev libstb-dev fonts-dejavu-core xvfb xauth"

[ "${1:-}" = "--fuzz" ] && PACKAGES="$PACKAGES clang libclang-rt-dev"

missing=()
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
