#!/usr/bin/env bash
# Session state in the real program: a session file loaded through File > Load Session State
# (Ctrl+L) and saved again through Save Session State (Ctrl+E) keeps every option and both tables;
# after a quit (saving the changed script) and a new start the options and, with the same script,
# the tables are back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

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

e2e_start_korva_titled Korva
xdotool key --clearmodifiers ctrl+l
e2e_choose_file "Open Session State" "$show"
e2e_answer_message Return
e2e_activate_main
xdotool key --clearmodifiers ctrl+e
e2e_choose_file "Save Session State" "$work/saved"
e2e_answer_message Return
e2e_activate_main
[[ -f "$work/saved.kvs" ]] || fail "Save Session State did not write saved.kvs"
diff <(sections "$show" $kept) <(sections "$work/saved.kvs" $kept) || fail "the saved session differs from the loaded one"
grep -q '^FontName=' "$work/saved.kvs" || fail "the saved session lacks the Editing section"

# Quit: the load changed the untitled demo's formats, so Korva offers to save it: Enter saves it
# under a name. Start again: that script, its options and its tables are back.
xdotool key --clearmodifiers ctrl+q
e2e_answer_message Return
e2e_choose_file "Save File" "$work/script.rtf"
e2e_answer_message Return
wait "$korva_pid" || fail "korva did not end cleanly"
korva_pid=
e2e_start_korva_titled "Korva - $work/script.rtf"
xdotool key --clearmodifiers ctrl+e
e2e_choose_file "Save Session State" "$work/after.kvs"
e2e_answer_message Return
e2e_activate_main
diff <(sections "$show" $kept) <(sections "$work/after.kvs" $kept) || fail "the options were not kept over a restart"
echo "PASS"
