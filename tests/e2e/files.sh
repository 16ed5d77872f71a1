#!/usr/bin/env bash
# Scripts saved and opened again in the real program: a typed script saved through File > Save
# (Ctrl+S) as a document container, RTF, a Word document (through LibreOffice) and plain text writes
# those files, and the container and the Word document open again; quitting with changes offers to save them (Escape cancels the
# quit, Enter saves and quits).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

# answer <key>: the key on the next message box, then back to the main window unless Korva quit.
answer() {
    e2e_answer_message "$1"
    kill -0 "$korva_pid" 2>/dev/null && e2e_activate_main
    return 0
}

# save_as <path>: Ctrl+S, the path typed into "Save File", and the "Data is Saved" notice closed.
save_as() {
    xdotool key --clearmodifiers ctrl+s
    e2e_choose_file "Save File" "$1"
    # A Word document is converted first, under a progress window.
    e2e_wait_file "$1" || fail "$1 was not written"
    answer Return
}

e2e_start_korva_titled Korva
xdotool key --clearmodifiers ctrl+n
answer Return # "Create New Document?": Yes
xdotool type --delay 20 "Good evening"
save_as "$work/show.kvd"
[[ $(od -An -t d4 -N4 "$work/show.kvd" | tr -d ' ') -eq $(($(stat -c %s "$work/show.kvd") - 8 - $(od -An -t d4 -j $((4 + $(od -An -t d4 -N4 "$work/show.kvd" | tr -d ' '))) -N4 "$work/show.kvd" | tr -d ' '))) ]] ||
    fail "the container's lengths do not add up"
save_as "$work/show.rtf"
head -c 6 "$work/show.rtf" | grep -qF '{\rtf1' || fail "show.rtf is no RTF"
save_as "$work/show.docx"
head -c 2 "$work/show.docx" | grep -qF 'PK' || fail "show.docx is no Word document"
save_as "$work/show.txt"
[[ $(cat "$work/show.txt") == "Good evening" ]] || fail "show.txt holds: $(cat "$work/show.txt")"

xdotool key --clearmodifiers ctrl+q
answer Return # "Quit Korva?": Yes
wait "$korva_pid" || fail "korva did not end cleanly"
korva_pid=

# The last file, the plain text, reopens; an edit makes quitting offer to save it.
e2e_start_korva_titled "Korva - $work/show.txt"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 " and welcome"
xdotool key --clearmodifiers ctrl+q
answer Escape # Cancel: Korva stays
kill -0 "$korva_pid" 2>/dev/null || fail "korva quit although the question was cancelled"
xdotool key --clearmodifiers ctrl+q
answer Return # Save
answer Return # "Data is Saved"
wait "$korva_pid" || fail "korva did not end cleanly after saving"
korva_pid=
[[ $(cat "$work/show.txt") == "Good evening and welcome" ]] || fail "the changes were not saved: $(cat "$work/show.txt")"

# The container opens with its text.
e2e_start_korva_titled "Korva - $work/show.txt"
xdotool key --clearmodifiers ctrl+o
e2e_choose_file "Open File (Original Colors)" "$work/show.kvd"
e2e_wait_windows "Korva - $work/show.kvd" 1 || fail "the container did not open"
e2e_activate_main
xdotool key --clearmodifiers ctrl+o
e2e_choose_file "Open File (Original Colors)" "$work/show.docx"
e2e_wait_windows "Korva - $work/show.docx" 1 || fail "the Word document did not open"
echo "PASS"
