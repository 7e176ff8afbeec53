#!/usr/bin/env bash
# A person edits the destination box on the window display under Xvfb with
# the keys and the X clipboard: selects the proposal, copies it, deletes it,
# pastes it back through the X clipboard, selects its last word with
# Shift+Left, cuts it and types another.
#   editing_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
program=$1 source=$2 work=$3
. "$source/tests/window/window_test.sh"
needs xvfb-run xdotool
fresh_demo_machine
cat > "$work/person.sh" <<'PERSON'
#!/usr/bin/env bash
. "$2/tests/window/window_test.sh"
start_setup "$1"
step "mousemove 320 225 click 1" 2       # the language page's first check box
step "mousemove 370 411 click 1" 1       # its OK
step "key alt+o" 1                       # the browser page's OK: Internet Explorer
step "mousemove 400 345 click 1" 2       # into the chooser's destination box
step "key End shift+Home ctrl+c Delete"  # the proposal copied, then gone
step "key ctrl+v"                        # back from the X clipboard
step "key shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left ctrl+x"
step "type --delay 20 Add-ons"
step "key alt+o" 2                       # OK: the installation
step "key Return" 2                      # "Installation Completed!"
step "key Return"                        # the readme's OK
wait $setup
PERSON
chmod +x "$work/person.sh"
status=0
xvfb-run -a -s "-screen 0 800x600x24 -noreset" "$work/person.sh" "$work/prefix" "$source" || status=$?
transcript="$work/prefix/transcript.txt"
line='mkdir "c:\\Program Files\\Internet Explorer\\Add-ons" ok'
grep -qF -- "$line" "$transcript" || { echo "missing from the transcript: $line"; cat "$transcript"; exit 1; }
[ "$status" -eq 1 ] || { echo "the run ended with exit code $status, not 1"; exit 1; }
echo "the person edited the path with the keys and the X clipboard"
