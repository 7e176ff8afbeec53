#!/usr/bin/env bash
# Wine runs as an ordinary user, as a person's installation does: under root
# that is nobody, with the home folder given; any other user runs wine as
# itself. Root would write read-only files and list denied folders.
#   wine_user.sh run HOME COMMAND [ARGUMENTS...]   runs the command as that user
#   wine_user.sh own PATH...                       gives the paths (and below) to that user
#   wine_user.sh uid                               prints that user's id
set -euo pipefail
uid=65534 gid=65534
[ "$(id -u)" -eq 0 ] || { uid=$(id -u); gid=$(id -g); }

case $1 in
  run)
    home=$2
    shift 2
    mkdir -p "$home"
    if [ "$(id -u)" -ne 0 ]; then
      HOME=$home exec "$@"
    fi
    chown "$uid:$gid" "$home"
    exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
      env -u XAUTHORITY -u XDG_RUNTIME_DIR HOME="$home" USER=nobody LOGNAME=nobody "$@"
    ;;
  own)
    shift
    [ "$(id -u)" -ne 0 ] || chown -R -P -h "$uid:$gid" "$@"
    ;;
  uid)
    echo "$uid"
    ;;
  *)
    echo "usage: $0 run HOME COMMAND... | own PATH... | uid" >&2
    exit 2
    ;;
esac
