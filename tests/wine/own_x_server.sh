# Sourced: start_own_x_server FILE starts an X server (Xvfb, 800 x 600) on a
# display it picks, taking any user's clients, writes the display's number to
# FILE, exports DISPLAY and stops the server when the script ends;
# stop_own_x_server stops it, for a script that sets its own exit trap.
start_own_x_server() {
  local display_file=$1
  rm -f "$display_file"
  Xvfb -displayfd 3 -screen 0 800x600x24 -ac -nolisten tcp -noreset 3> "$display_file" \
    > /dev/null 2>&1 &
  own_x_server=$!
  trap stop_own_x_server EXIT
  for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb gave no display number" >&2
    exit 1
  fi
  export DISPLAY=:$(head -n 1 "$display_file")
}

stop_own_x_server() {
  kill "$own_x_server" 2> /dev/null && wait "$own_x_server" || true
}
