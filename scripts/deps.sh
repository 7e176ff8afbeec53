#!/usr/bin/env bash
# Installs the Debian packages of the groups named, skipping what is there:
#   scripts/deps.sh [GROUP|PACKAGE]...
#   build    compilers, CMake, GoogleTest, FLTK: the program and its tests
#   window   Xvfb, xauth, xdotool: the window display without a screen
#   windows  the MinGW-w64 cross compilers and xorriso: the Windows build and its CD image
#   wine     64-bit wine: the tests of the Windows build
# No argument means every group; any other word is taken as a package name.
set -euo pipefail

group_packages() {
  case $1 in
    build) echo cmake make g++ libgtest-dev libgmock-dev googletest pkg-config \
                libfltk1.3-dev zlib1g-dev fonts-dejavu-core ;;
    window) echo xvfb xauth xdotool ;;
    windows) echo g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix xorriso ;;
    wine) echo wine64 fonts-wine ;;
    *) return 1 ;;
  esac
}

[ $# -gt 0 ] || set -- build window windows wine
packages=()
for word in "$@"; do
  if group=$(group_packages "$word"); then
    read -r -a named <<< "$group"
    packages+=("${named[@]}")
  else
    packages+=("$word")
  fi
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
