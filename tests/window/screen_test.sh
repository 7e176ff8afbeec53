#!/usr/bin/env bash
# The window display on an X screen of 1024 x 768 with a machine that names no
# screen: the dialogs are centred on the real screen, and each window has its
# caption as its title, as a taskbar shows it.
#   screen_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
program=$1 source=$2 work=$3
. "$source/tests/window/window_test.sh"
needs xvfb-run xdotool
fresh_demo_machine
sed -i '/^\[display\]/,$d' "$work/prefix/machine.ini"
cat > "$work/look.sh" <<'LOOK'
#!/usr/bin/env bash
prefix=$1
ASAN_OPTIONS=detect_leaks=0 SETUP_PREFIX="$prefix" SETUP_UI=window "$prefix/drive_d/SETUP/Setup.EXE" &
program=$!
sleep 2
# The language page, one column wide: 225 x 269 outside, centred on 1024 x 768.
page=$(xdotool search --name '^Browser Plugin Setup!$' | head -1)
geometry=$(xdotool getwindowgeometry "$page" | tr -d ' ' | tr '\n' ' ')
xdotool key alt+c; sleep 1; xdotool key alt+y
wait $program || echo "exit $?"
echo "$geometry"
LOOK
chmod +x "$work/look.sh"
seen=$(xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$work/look.sh" "$work/prefix" 2>&1)
expected='Position:397,250(screen:0) Geometry:225x269'
case "$seen" in
  *"$expected"*) echo "the page has its title and is centred on the screen" ;;
  *) echo "expected $expected, found: $seen"; exit 1 ;;
esac
