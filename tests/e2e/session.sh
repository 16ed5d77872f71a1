#!/usr/bin/env bash
# Session state in the real program: a session file loaded through File > Load Session State
# (Ctrl+L) and saved again through Save Session State (Ctrl+E) keeps every option and both tables;
# after a quit and a new start the options and, with the same script, the tables are back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

start_korva() {
    "$program/korva" &
    korva_pid=$!
    e2e_wait_windows "$1" 1 || fail "the main window '$1' did not appear"
    e2e_activate "$1"
}

# choose_file <dialog title> <path>: types the path into the shared file dialog and accepts it.
choose_file() {
    e2e_wait_windows "$1" 1 || fail "the dialog '$1' did not open"
    xdotool windowactivate --sync "$(e2e_windows "$1" | head -n1)"
    xdotool type --delay 20 "$2"
    xdotool key --clearmodifiers Return
    e2e_wait_windows "$1" 0 || fail "the dialog '$1' did not close"
}

# answer_notice: Enter on the next message box titled "Korva" (a load that changes formats marks the
# main window's own title as changed, so it is told apart by its id).
answer_notice() {
    local notice=
    for _ in $(seq 600); do
        notice=$(e2e_windows Korva | grep -vx "$main" | head -n1) || true
        [[ -n "$notice" ]] && break
        sleep 0.1
    done
    [[ -n "$notice" ]] || fail "no notice after the command"
    xdotool windowactivate --sync "$notice"
    xdotool key --clearmodifiers Return
    for _ in $(seq 600); do
        e2e_windows Korva | grep -qx "$notice" || break
        sleep 0.1
    done
}

# confirm_message: the notice after a load or a save, then back to the main window.
confirm_message() {
    answer_notice
    activate_main
}

# activate_main: the main window, whatever its title shows now (Qt may also have replaced it).
activate_main() {
    for _ in $(seq 50); do
        main=$(xdotool search --onlyvisible --name '^Korva' 2>/dev/null | head -n1) || true
        [[ -n "$main" ]] && xdotool windowactivate --sync "$main" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the main window could not be activated"
}

# sections <file> <names...>: those sections of a session file, as "section key=value" lines.
sections() {
    local file=$1
    shift
    tr -d '\r' <"$file" | awk -v wanted=" $* " '/^\[/ { name = substr($0, 2, length($0) - 2); next }
        index(wanted, " " name " ") && NF { print name " " $0 }'
}

show="$work/show.kvs"
printf '%s\r\n' "[General]" "Speed=4" "Sensitivity=3" "CueMarker=0" "CueMarkerPos=5" "RunSelectedCursor=1" \
    "MouseLeftBehaviour=CYCLE" "PedalSensitivity=2" "[Display]" "PrimaryMode=MIRROR" "QuarterScreen=0" \
    "Secondary=0" "SecondaryMode=NORMAL" "SmallWindow=1" "SmallWindowMode=MIRROR" "SmallWindowSize=30" \
    "[ShortCuts]" "Count=1" "[ShortCuts_1]" "Name=Opening" "Key=A" "Position=1" "PreviewText=Welcome" \
    "SelIndex=1" "[RunLists]" "Count=3" "[RunLists_1]" "FileName=one.rtf" "PathLocation=$work/" \
    "[RunLists_2]" "FileName=two.txt" "PathLocation=$work/" "[RunLists_3]" "FileName=Вечер.rtf" \
    "PathLocation=$work/" >"$show"
kept="General Display ShortCuts ShortCuts_1 RunLists RunLists_1 RunLists_2 RunLists_3"
[[ $(sections "$show" $kept | wc -l) -eq 27 ]] || fail "the session file is not read as written: $(sections "$show" $kept)"

start_korva Korva
xdotool key --clearmodifiers ctrl+l
choose_file "Open Session State" "$show"
confirm_message
xdotool key --clearmodifiers ctrl+e
choose_file "Save Session State" "$work/saved"
confirm_message
[[ -f "$work/saved.kvs" ]] || fail "Save Session State did not write saved.kvs"
diff <(sections "$show" $kept) <(sections "$work/saved.kvs" $kept) || fail "the saved session differs from the loaded one"
grep -q '^FontName=' "$work/saved.kvs" || fail "the saved session lacks the Editing section"

# Quit, start again: the options and the tables of the demo script are back.
xdotool key --clearmodifiers ctrl+q
answer_notice
wait "$korva_pid" || fail "korva did not end cleanly"
korva_pid=
start_korva "Korva - $program/Demo.rtf"
xdotool key --clearmodifiers ctrl+e
choose_file "Save Session State" "$work/after.kvs"
confirm_message
diff <(sections "$show" $kept) <(sections "$work/after.kvs" $kept) || fail "the options were not kept over a restart"
echo "PASS"
