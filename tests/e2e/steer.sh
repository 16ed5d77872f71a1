#!/usr/bin/env bash
# A whole prompting run steered from the keyboard and the wheel, as an operator does it: Escape in
# the editor starts prompting; Space pauses and resumes; Up and Down change the speed and, below
# zero, the direction; Home goes back to the top and stands; Right and Left step through the
# shortcuts, wrapping at either end; a shortcut's key jumps to it; Escape leaves, and the editor's
# caret stands at the line that was at the top. Then, with the wheel assigned to the speed, the
# wheel steers. Pictures are compared by screenshots.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
picturemotion="$2"
e2e_display

script="$work/news.rtf"
e2e_write_script "$script" 40 32
prompter="Quarter Size Screen"

# still <name>: a screenshot of the standing picture, checked to stand.
still() {
    sleep 0.5
    e2e_shoot "$work/$1.png"
    sleep 0.5
    e2e_shoot "$work/$1-again.png"
    [[ $(e2e_differing "$work/$1.png" "$work/$1-again.png") -lt 50 ]] || fail "$1: the picture does not stand"
}
same() { [[ $(e2e_differing "$work/$1.png" "$work/$2.png") -lt 100 ]] || fail "$3"; }
different() { [[ $(e2e_differing "$work/$1.png" "$work/$2.png") -gt 1000 ]] || fail "$3"; }

e2e_start_korva "$script"
e2e_shoot "$work/desk.png"
e2e_find_desk "$work/desk.png"
e2e_create_shortcut 8 0 Weather w
e2e_create_shortcut 14 0 Sport 5

e2e_start_prompting "$prompter"
slow=$(e2e_motion)
[[ $slow -gt 0 ]] || fail "the text does not move upward after the start ($slow rows)"
xdotool key space
still paused
xdotool key space
resumed=$(e2e_motion)
[[ $resumed -gt 0 ]] || fail "Space did not resume ($resumed rows)"
xdotool key Up Up Up Up Up Up Up
fast=$(e2e_motion)
[[ $fast -gt $((slow + 30)) ]] || fail "Up did not speed the text up ($slow, then $fast rows)"
for _ in $(seq 16); do xdotool key Down; done
back=$(e2e_motion)
[[ $back -lt -30 ]] || fail "Down below zero did not turn the text back ($back rows)"

xdotool key Home
still top
xdotool key Right
still first
different top first "Right did not jump to the first shortcut"
xdotool key Right
still second
different first second "Right did not step to the second shortcut"
xdotool key Right
still wrapped-forward
same wrapped-forward first "Right at the last shortcut did not wrap to the first"
xdotool key Left
still wrapped-back
same wrapped-back second "Left at the first shortcut did not wrap to the last"
xdotool key Home
still top-again
same top-again top "Home did not go back to the top"
xdotool key 5
still key-5
same key-5 second "the key 5 did not jump to its shortcut"
xdotool key w
still key-w
same key-w first "the key W did not jump to its shortcut"

xdotool key Escape
e2e_wait_windows "$prompter" 0 || fail "Escape did not end the run"
sleep 0.5
# The caret stands at the start of line 8, the shortcut's line: text typed there lands where the
# same text typed at line 8 reached by the keyboard does.
editor_area="640x$((editor_bottom - editor_top - 4))+0+$((editor_top + 2))"
xdotool type "QQQ"
sleep 0.3
e2e_shoot "$work/typed-after-run.png" "$editor_area"
xdotool key BackSpace BackSpace BackSpace ctrl+Home
for _ in $(seq 7); do xdotool key Down; done
xdotool type "QQQ"
sleep 0.3
e2e_shoot "$work/typed-at-line-8.png" "$editor_area"
same typed-after-run typed-at-line-8 "after the run the caret is not at the line that was at the top"

# The wheel, once it is assigned to the speed: away from the user faster, towards the user slower
# and, below zero, back.
kill "$korva_pid"
wait "$korva_pid" 2>/dev/null || true
settings="$XDG_CONFIG_HOME/Korva Teleprompter/Korva.conf"
sed -i -e 's/^IncreaseScrollSpeed=KEYBOARD\(.*\)Up Arrow$/IncreaseScrollSpeed=MOUSE\1Scroll Up/' \
    -e 's/^DecreaseScrollSpeed=KEYBOARD\(.*\)Down Arrow$/DecreaseScrollSpeed=MOUSE\1Scroll Down/' "$settings"
grep -q "^IncreaseScrollSpeed=MOUSE" "$settings" || fail "the action map was not found in $settings"
e2e_start_korva "$script"
e2e_start_prompting "$prompter"
xdotool click --repeat 8 --delay 20 4
ahead=$(e2e_motion)
[[ $ahead -gt 60 ]] || fail "the wheel away from the user did not speed the text up ($ahead rows)"
xdotool click --repeat 14 --delay 20 5
back=$(e2e_motion)
[[ $back -lt -30 ]] || fail "the wheel towards the user did not turn the text back ($back rows)"
xdotool key Escape
e2e_wait_windows "$prompter" 0 || fail "Escape did not end the wheel run"
kill -0 "$korva_pid" || fail "korva ended"
echo "PASS"
