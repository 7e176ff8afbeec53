#!/usr/bin/env bash
# Installs the Debian packages of the groups named, skipping what is there:
#   scripts/deps.sh [GROUP|PACKAGE]...
#   build    compilers, CMake, GoogleTest, FLTK: the program and its tests
#   window   Xvfb, xauth, xdotool: the window display without a screen
#   windows  the MinGW-w64 cross compilers and xorriso: the Windows build and its CD image
#   wine     32-bit wine (with the 64-bit one it needs beside it) and wine's
#            fonts: the tests of the release under wine
# No argument means every group; any other word is taken as a package name.
# The 32-bit wine needs the i386 architecture, which the wine group adds.
set -euo pipefail

# An unattended upgrade often holds the package lock on a fresh machine: wait
# for it rather than fail.
apt_options=(-o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)

group_packages() {
  case $1 in
    build) echo cmake make g++ libgtest-dev libgmock-dev googletest pkg-config \
                libfltk1.3-dev zlib1g-dev fonts-dejavu-core ;;
    window) echo xvfb xauth xdotool ;;
    windows) echo g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix xorriso ;;
    wine) echo wine64 wine32:i386 fonts-wine ;;
    *) return 1 ;;
  esac
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Adds the i386 architecture when a package of it is wanted; says why and
# fails when the machine refuses it.
ensure_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  echo "deps: adding the i386 architecture for the 32-bit wine"
  if ! as_root dpkg --add-architecture i386; then
    echo "deps: this machine refuses the i386 architecture (dpkg --add-architecture i386 failed);" \
         "the 32-bit wine, and with it the tests of the release under wine, cannot be installed" >&2
    exit 1
  fi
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
[ ${#missing[@]} -gt 0 ] || exit 0

echo "deps: installing ${missing[*]}"
case " ${missing[*]}" in *:i386*) ensure_i386 ;; esac
as_root apt-get "${apt_options[@]}" update
if ! DEBIAN_FRONTEND=noninteractive as_root apt-get "${apt_options[@]}" install -y \
     --no-install-recommends "${missing[@]}"; then
  echo "deps: apt-get could not install ${missing[*]} (see its message above)" >&2
  exit 1
fi
