#!/usr/bin/env bash
# The action map rebound in the real program, as an operator does it: File > Action Assignment
# (Ctrl+I), Start / Stop given a left click and Increase Scroll Speed the wheel through the
# detection dialog, OK; a prompting run then pauses on a click and speeds up on the wheel. Then a
# controller profile written on Windows is imported and kept.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
picturemotion="$2"
e2e_display

script="$work/news.rtf"
e2e_write_script "$script" 40 32
prompter="Quarter Size Screen"
settings="$XDG_CONFIG_HOME/Korva Teleprompter/Korva.conf"
e2e_start_korva "$script"

# white_parts <png>: the pure white areas of a picture as "width height x y", top to bottom.
white_parts() {
    convert "$1" -fill black +opaque white -define connected-components:verbose=true \
        -define connected-components:area-threshold=20 -connected-components 8 null: |
        awk '/srgb\(255,255,255\)/ { split($2, g, /[x+]/); print g[1], g[2], g[3], g[4] }' | sort -n -k4
}

# window_area <title>: the ImageMagick crop geometry of the inside of the window with that title.
window_area() {
    xwininfo -id "$(e2e_windows "$1" | head -n1)" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print w "x" h "+" x "+" y }'
}

# detect_with_mouse <step>: in the detection dialog, "Use Mouse" is chosen (the second radio
# indicator, a small white circle), the mouse moves into the mouse box (the largest white area once
# it is in use) and the step is made there ("click 1", "click 4"); Enter then gives OK.
detect_with_mouse() {
    e2e_wait_windows "Action Assignment Detection" 1 || fail "Change did not open the detection dialog"
    sleep 0.5
    local area x0 y0
    area=$(window_area "Action Assignment Detection")
    [[ $area =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || fail "the detection dialog was not found ($area)"
    x0=${BASH_REMATCH[1]} y0=${BASH_REMATCH[2]}
    e2e_shoot "$work/detect-crop.png" "$area"
    read -r w h x y < <(white_parts "$work/detect-crop.png" | awk '$1 < 16 && $2 < 16' | sed -n 2p)
    [[ -n "${y:-}" ]] || fail "the Use Mouse option was not found"
    xdotool mousemove $((x0 + x + w / 2)) $((y0 + y + h / 2)) click 1
    sleep 0.5
    e2e_shoot "$work/detect-mouse.png" "$area"
    read -r w h x y < <(white_parts "$work/detect-mouse.png" | awk '{ print $1 * $2, $0 }' | sort -n | tail -n1 |
        cut -d' ' -f2-)
    [[ $h -gt 30 ]] || fail "the mouse box was not found (${w}x$h)"
    xdotool mousemove $((x0 + x + w / 2)) $((y0 + y + h / 2))
    sleep 0.2
    # shellcheck disable=SC2086 # the step is an xdotool command with its argument
    xdotool $1
    sleep 1.5 # the multiple-key window passes
    xdotool key Return
    e2e_wait_windows "Action Assignment Detection" 0 || fail "OK did not close the detection dialog"
}

open_action_assignment() {
    e2e_activate_main
    xdotool key --clearmodifiers ctrl+i
    e2e_wait_windows "Action Assignment" 1 || fail "Ctrl+I did not open Action Assignment"
    sleep 0.5
}

# The dialog opens at the first row's Change; Tab goes to the next row's, then to the slider and
# the buttons Reset, Import, OK.
open_action_assignment
xdotool key space
detect_with_mouse "click 1"
xdotool key Tab space
detect_with_mouse "click 4"
for _ in $(seq 9); do xdotool key Tab; done
xdotool key space
e2e_wait_windows "Action Assignment" 0 || fail "OK did not close Action Assignment"
grep -q "^StartStopScroll=MOUSE.*Left Click$" "$settings" || fail "Start / Stop was not given the left click"
grep -q "^IncreaseScrollSpeed=MOUSE.*Scroll Up$" "$settings" || fail "Increase Scroll Speed was not given the wheel"

e2e_shoot "$work/desk.png"
e2e_find_desk "$work/desk.png"
e2e_start_prompting "$prompter"
slow=$(e2e_motion)
[[ $slow -gt 0 ]] || fail "the text does not move after the start ($slow rows)"
xdotool click 1
sleep 0.5
paused=$(e2e_motion)
[[ ${paused#-} -le 2 ]] || fail "a left click did not stop the text ($paused rows)"
xdotool click 1
xdotool click --repeat 8 --delay 20 4
fast=$(e2e_motion)
[[ $fast -gt $((slow + 30)) ]] || fail "a click and the wheel did not start and speed up the text ($slow, then $fast rows)"
xdotool key Escape
e2e_wait_windows "$prompter" 0 || fail "Escape did not end the run"

# A profile written on Windows: code page 1252, CR LF, the separators as single bytes.
profile="$work/studio pedal.ctp"
printf '[Action]\r\nStartStopScroll=KEYBOARD\xfeF10\r\nIncreaseScrollSpeed=KEYBOARD\xfePage Up\r\n' >"$profile"
printf 'DecreaseScrollSpeed=KEYBOARD\xfePage Down\r\nRestartScroll=KEYBOARD\xfeCtrl\xfcHome\r\n' >>"$profile"
printf 'EnterLeaveScroll=KEYBOARD\xfeF9\r\nNextShortcut=KEYBOARD\xfeRight Arrow\xfdRight Arrow\r\n' >>"$profile"
printf 'PrevShortcut=KEYBOARD\xfeLeft Arrow\r\nMultiKeySensitivity=3\r\n' >>"$profile"
open_action_assignment
for _ in $(seq 9); do xdotool key Tab; done
xdotool key space
e2e_choose_file "Open Controller Profile" "$profile"
sleep 0.5
e2e_shoot "$work/imported.png"
xdotool key Tab space
e2e_wait_windows "Action Assignment" 0 || fail "OK did not close Action Assignment after the import"
for line in "StartStopScroll=KEYBOARD.*F10" "RestartScroll=KEYBOARD.*Ctrl.*Home" "EnterLeaveScroll=KEYBOARD.*F9" \
    "MultipleKeySensitivity=3"; do
    grep -q "^$line$" "$settings" || fail "the imported profile was not kept: no $line in the settings"
done
kill -0 "$korva_pid" || fail "korva ended"
echo "PASS"
