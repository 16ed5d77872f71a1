#!/usr/bin/env bash
# A cue point made in the real program: "Create Shortcut" from the editor's context menu opens the
# Shortcut dialog, the new shortcut appears as a row of the Shortcut List, and clicking that row
# puts the editor's caret at the start of the shortcut's line.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

script="$work/news.rtf"
e2e_write_script "$script" 12 32

e2e_start_korva "$script"
e2e_shoot "$work/start.png"
e2e_find_desk "$work/start.png"
editor_area="640x$((editor_bottom - editor_top - 4))+0+$((editor_top + 2))"
list_area="1200x120+0+$((tab_bottom + 2))"

# The Shortcut List tab, still empty.
xdotool mousemove 6 $(((tab_top + tab_bottom) / 2)) click 1
sleep 0.5
e2e_shoot "$work/list-empty.png" "$list_area"

# A shortcut made with the caret in the middle of line 8.
e2e_create_shortcut 8 5 Weather w
sleep 0.5

# The new row is where the list changed.
e2e_shoot "$work/list-row.png" "$list_area"
box=$(convert "$work/list-empty.png" "$work/list-row.png" -compose difference -composite -threshold 10% \
    -format '%@' info:)
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ && ${BASH_REMATCH[1]} -gt 10 ]] ||
    fail "no row appeared in the Shortcut List (changed area: $box)"
row_x=$((BASH_REMATCH[3] + 3))
row_y=$((tab_bottom + 2 + BASH_REMATCH[4] + BASH_REMATCH[2] / 2))

# Away from the line, then a click on the row: typing goes in where the caret now stands.
xdotool mousemove 600 $((editor_bottom - 20)) click 1
xdotool key --clearmodifiers ctrl+End
xdotool mousemove "$row_x" "$row_y" click 1
sleep 0.5
xdotool type "QQQ"
sleep 0.3
e2e_shoot "$work/by-row.png" "$editor_area"
xdotool key BackSpace BackSpace BackSpace
sleep 0.3
e2e_shoot "$work/plain.png" "$editor_area"

# The same three letters typed at the start of line 8 reached by the keyboard.
xdotool key --clearmodifiers ctrl+Home
for _ in $(seq 7); do xdotool key Down; done
xdotool type "QQQ"
sleep 0.3
e2e_shoot "$work/by-keys.png" "$editor_area"

typed=$(e2e_differing "$work/plain.png" "$work/by-row.png")
apart=$(e2e_differing "$work/by-keys.png" "$work/by-row.png")
[[ $typed -gt 200 ]] || fail "typing after the row click changed nothing in the editor ($typed pixels)"
[[ $apart -lt 100 ]] || fail "the row click did not put the caret at the start of line 8 ($apart pixels differ)"

# A double click on the row edits it.
xdotool mousemove "$row_x" "$row_y" click --repeat 2 --delay 80 1
e2e_wait_windows Shortcut 1 || fail "a double click on the row did not open the Shortcut dialog"
xdotool key Escape
e2e_wait_windows Shortcut 0 || fail "Escape did not close the Shortcut dialog"
kill -0 "$korva_pid" || fail "korva ended"
echo "PASS"
