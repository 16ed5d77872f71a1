#!/usr/bin/env bash
# A new operator's first hour: a plain-text script named relative to the folder Korva is started
# in; New, then typing, shows readable text; pasting with an empty clipboard, with HTML and with
# only a picture on it leaves Korva running; Escape right after typing starts a run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
picturemotion="$2"
clipboardowner="$3"
e2e_display

# editor_ink <name>: how many pixels of the editor differ from its background, from a screenshot.
editor_ink() {
    e2e_shoot "$work/$1.png" "900x$((editor_bottom - editor_top - 10))+60+$((editor_top + 5))"
    "$picturemotion" "$work/$1.png" --content
}

# alive <what>: korva still runs after it.
alive() {
    sleep 0.5
    kill -0 "$korva_pid" 2>/dev/null || fail "korva ended on: $1"
}

# own_clipboard <what...>: the clipboard (and the selection) offer this from now on.
own_clipboard() {
    [[ -n "${owner_pid:-}" ]] && kill "$owner_pid"
    "$clipboardowner" "$@" >"$work/owner" &
    owner_pid=$!
    e2e_wait_file "$work/owner" || fail "the clipboard could not be taken"
}

printf 'Good evening.\r\nTonight: the weather.\r\n' >"$work/notes.txt"
cd "$work"
"$program/korva" notes.txt &
korva_pid=$!
e2e_wait_windows "Korva - $work/notes.txt" 1 || fail "notes.txt, named in the starting folder, was not opened"
e2e_activate "Korva - $work/notes.txt"
sleep 0.5
e2e_shoot "$work/desk.png"
e2e_find_desk "$work/desk.png"
[[ $(editor_ink plain) -gt 200 ]] || fail "the plain-text script is not readable in the editor"

# New: asked (text would be lost), Yes is the default answer.
xdotool mousemove 600 $((editor_top + 40)) click 1
xdotool key --clearmodifiers ctrl+n
e2e_wait_windows Korva 1 || fail "New did not ask before the script was dropped"
xdotool key Return
e2e_wait_windows "Korva - $work/notes.txt" 0 || fail "New did not give an untitled script"
e2e_activate Korva
[[ $(editor_ink new) -lt 50 ]] || fail "New left text in the editor"
xdotool type --delay 30 "Good evening"
sleep 0.5
[[ $(editor_ink typed) -gt 200 ]] || fail "text typed after New does not show on the editor's background"

# Nothing owns the clipboard on a fresh X session.
xdotool key --clearmodifiers ctrl+v
alive "Ctrl+V with an empty clipboard"
xdotool key --clearmodifiers shift+Insert
alive "Shift+Insert with an empty clipboard"
xdotool mousemove 600 $((editor_top + 40)) click 2
alive "a middle click with an empty selection"
[[ $(editor_ink typed-again) -gt 200 ]] || fail "the typed text is gone"

own_clipboard html "and welcome to the late news"
before=$(editor_ink before-html)
xdotool key --clearmodifiers ctrl+v
alive "Ctrl+V with HTML"
after=$(editor_ink after-html)
[[ $after -gt $((before + 100)) ]] || fail "the HTML text was not pasted ($before, then $after text pixels)"

own_clipboard image
xdotool key --clearmodifiers ctrl+v
alive "Ctrl+V with a picture only"
xdotool mousemove 600 $((editor_top + 40)) click 2
alive "a middle click with a picture only"
kill "$owner_pid"
owner_pid=

# Escape at once after typing (the keys fall into one multiple-key window).
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 " Next"
xdotool key Escape
e2e_wait_windows "Quarter Size Screen" 1 || fail "Escape right after typing did not start a run"
xdotool key --clearmodifiers Escape
e2e_wait_windows "Quarter Size Screen" 0 || fail "Escape did not end the run"
alive "the run"
echo "PASS"
