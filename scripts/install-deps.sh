#!/usr/bin/env bash
# Installs the Debian packages that building and testing Veltrano needs, when any is missing.
set -euo pipefail

packages=(g++ clang libclang-rt-14-dev clang-format cmake ninja-build make git
          libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
          qt6-base-dev qt6-charts-dev libqt6opengl6-dev fonts-dejavu-core xvfb xauth
          g++-mingw-w64-x86-64-posix wine wine64 procps)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
