# Sourced by the window tests once PROGRAM, SOURCE and WORK are set (as
# program, source and work): what every one of them does first.

# Ends the test as skipped (77) when a tool it needs is not installed.
needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed"; exit 77; }
  done
}

# A fresh demo machine in $work/prefix.
fresh_demo_machine() {
  rm -rf "$work"
  mkdir -p "$work"
  "$source/samples/make_demo_prefix.sh" "$work/prefix" "$program"
}

# In a person's script: the program started on the window display of the
# machine in $1, its transcript kept there; its process id in $setup.
start_setup() {
  ASAN_OPTIONS=detect_leaks=0 SETUP_PREFIX="$1" SETUP_UI=window \
    SETUP_TRANSCRIPT="$1/transcript.txt" "$1/drive_d/SETUP/Setup.EXE" &
  setup=$!
}

# In a person's script: a pause (a second unless given), then xdotool.
step() {
  sleep "${2:-1}"
  xdotool $1
}
