#!/usr/bin/env bash
# Wine runs as an ordinary user, as a person's installation does: under root
# that is nobody, with the home folder given; any other user runs wine as
# itself. Root would write read-only files and list denied folders.
# The wine is the 32-bit one, in 32-bit prefixes: the release is a 32-bit
# program, and a script player drives only a program of its own bitness.
#   wine_user.sh run HOME COMMAND [ARGUMENTS...]   runs the command as that user
#   wine_user.sh wine HOME [ARGUMENTS...]          runs wine as that user
#   wine_user.sh wineserver HOME [ARGUMENTS...]    runs wine's server as that user
#   wine_user.sh own PATH...                       gives the paths (and below) to that user
#   wine_user.sh uid                               prints that user's id
#   wine_user.sh installed                         true when this wine is installed
set -euo pipefail
uid=65534 gid=65534
[ "$(id -u)" -eq 0 ] || { uid=$(id -u); gid=$(id -g); }
wine_loader=/usr/lib/wine/wine
wine_server=/usr/lib/wine/wineserver

# run HOME COMMAND...
run_as_user() {
  local home=$1
  shift
  mkdir -p "$home"
  export WINEARCH=win32
  if [ "$(id -u)" -ne 0 ]; then
    HOME=$home exec "$@"
  fi
  chown "$uid:$gid" "$home"
  exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -u XAUTHORITY -u XDG_RUNTIME_DIR HOME="$home" USER=nobody LOGNAME=nobody "$@"
}

case $1 in
  run)
    shift
    run_as_user "$@"
    ;;
  wine)
    home=$2
    shift 2
    run_as_user "$home" "$wine_loader" "$@"
    ;;
  wineserver)
    home=$2
    shift 2
    run_as_user "$home" "$wine_server" "$@"
    ;;
  own)
    shift
    [ "$(id -u)" -ne 0 ] || chown -R -P -h "$uid:$gid" "$@"
    ;;
  uid)
    echo "$uid"
    ;;
  installed)
    [ -x "$wine_loader" ] && [ -x "$wine_server" ]
    ;;
  *)
    echo "usage: $0 run HOME COMMAND... | wine HOME ARGS... | wineserver HOME ARGS..." \
         "| own PATH... | uid | installed" >&2
    exit 2
    ;;
esac
