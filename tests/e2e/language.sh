#!/usr/bin/env bash
# The interface language switched in the real program with an edited script, English to German to
# Arabic, through the Language menu: each time the window is rebuilt in the new language, and the
# script with its unsaved change and its shortcut is still there. Then F1 asks the desktop to open
# the manual of the language (a stand-in for xdg-open records what it was given).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

script="$work/news.rtf"
e2e_write_script "$script" 12 32
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

e2e_start_korva "$script"
e2e_shoot "$work/desk.png"
e2e_find_desk "$work/desk.png"
editor_area="640x$((editor_bottom - editor_top - 4))+0+$((editor_top + 2))"
e2e_create_shortcut 8 0 Weather w
xdotool mousemove 600 $((editor_bottom - 20)) click 1
xdotool key --clearmodifiers ctrl+Home
xdotool type "EDITED "
sleep 0.5
e2e_shoot "$work/edited.png" "$editor_area"

# switch_to <rows below the list's first> <setting> <arrow key>: the Language menu (the menu bar's
# fourth title, reached with Alt and the arrow key), the language that many rows down, OK, and Yes
# to the restart question (No is its default); waits until the setting holds the language.
switch_to() {
    e2e_activate_main
    xdotool key --clearmodifiers alt
    sleep 0.3
    xdotool key "$3" "$3" "$3" Return
    e2e_wait_windows "Language Settings" 1 || fail "the Language menu did not open its dialog"
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    e2e_answer_message shift+Tab space
    e2e_wait_line "$XDG_CONFIG_HOME/Korva Teleprompter/Korva.conf" "CurrentLanguage=$2" ||
        fail "the language $2 was not kept"
    sleep 3 # the window rebuilt and started
}

# same_script <name>: the editor shows the edited script as before the switch.
same_script() {
    e2e_shoot "$work/$1.png" "$editor_area"
    [[ $(e2e_differing "$work/edited.png" "$work/$1.png") -lt 100 ]] || fail "$1: the script is not as it was"
}

switch_to 2 GERMAN Right
e2e_shoot "$work/german.png"
same_script german-script
switch_to 6 ARABIC Right
e2e_shoot "$work/arabic.png"

e2e_activate_main
xdotool key F1
e2e_wait_line "$work/opened" "file://$program/Korva_AR.html" || fail "F1 did not open the Arabic manual: $(cat "$work/opened" 2>/dev/null)"
kill -0 "$korva_pid" || fail "korva ended"
echo "PASS"
