#!/usr/bin/env bash
# The real program starts titled "Korva" with the demo script, keeps its settings, and asks
# "Quit Korva?" on close: No keeps it running, Yes ends it with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

"$program/korva" &
korva_pid=$!
e2e_wait_windows Korva 1 || fail "the main window did not appear"
e2e_activate Korva
config="$XDG_CONFIG_HOME/Korva Teleprompter/Korva.conf"
# The action map is stored first, the start-up values once the demo script is loaded.
for value in "BackColor=0" "LastFile=$program/Demo.rtf" "OpenWhiteTextFontName=Arial" \
             "OpenWhiteTextFontSize=24" "CurrentLanguage=ENGLISH"; do
    e2e_wait_line "$config" "$value" || fail "settings lack $value: $(cat "$config" 2>/dev/null)"
done
[[ -f "$program/Demo.rtf" ]] || fail "the demo script was not written"

# File > Settings..., OK: the Init values stay.
xdotool key --clearmodifiers ctrl+t
e2e_wait_windows Settings 1 || fail "the Settings dialog did not open"
xdotool key --clearmodifiers Return
e2e_wait_windows Settings 0 || fail "the Settings dialog did not close"
grep -qxF "OpenWhiteTextFontName=Arial" "$config" || fail "settings lost after Settings OK"

# Close, answer No: still running.
e2e_activate_id "$main"
xdotool key --clearmodifiers ctrl+q
e2e_wait_windows Korva 2 || fail "no quit question"
xdotool key --clearmodifiers Escape
e2e_wait_windows Korva 1 || fail "the quit question did not close"
sleep 0.5
kill -0 "$korva_pid" 2>/dev/null || fail "korva ended after No"

# Close, answer Yes: the process ends with 0.
e2e_activate_id "$main"
xdotool key --clearmodifiers ctrl+q
e2e_wait_windows Korva 2 || fail "no quit question the second time"
xdotool key --clearmodifiers Return
status=0
wait "$korva_pid" || status=$?
korva_pid=
[[ $status -eq 0 ]] || fail "korva ended with $status"
echo "PASS"
