#!/usr/bin/env bash
# The first document: the demo on a first start and again, untitled, on the next; the last file
# once one was opened; a file named on the command line when there is one; the caption names the
# open file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_display

start_korva() {
    "$program/korva" "$@" &
    korva_pid=$!
}
stop_korva() {
    kill "$korva_pid"
    wait "$korva_pid" 2>/dev/null || true
    korva_pid=
}

start_korva
e2e_wait_windows Korva 1 || fail "first start: the demo is not shown under the bare title"
e2e_wait_file "$XDG_CONFIG_HOME/Korva Teleprompter/Korva.conf" || fail "first start: no settings"
stop_korva

start_korva
e2e_wait_windows Korva 1 || fail "second start: the demo is not shown untitled"
stop_korva

script="$work/Evening news.rtf"
printf '{\\rtf1\\ansi Good evening.\\par}' >"$script"
start_korva "$script"
e2e_wait_windows "Korva - $script" 1 || fail "the file named on the command line was not opened"
stop_korva

start_korva
e2e_wait_windows "Korva - $script" 1 || fail "the last file was not reopened"
stop_korva
echo "PASS"
