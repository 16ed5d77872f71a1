#!/usr/bin/env bash
# Makes the pictures of the help pages from the real program, in each language, under Xvfb:
#   scripts/help-screenshots.sh [korva binary] [language key ...]
# writes resources/help/images/<help code>/*.png. Run it after a change to what the pictures show.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
korva="${1:-$root/build/ci/bin/korva}"
shift || true
source "$root/tests/e2e/lib.sh"

languages=("$@")
[[ ${#languages[@]} -gt 0 ]] || languages=(ENGLISH SPANISH GERMAN FRENCH JAPANESE ITALIAN ARABIC RUSSIAN PORTUGUESE CHINESE)
declare -A help_code=([ENGLISH]=EN [SPANISH]=ES [GERMAN]=DE [FRENCH]=FR [JAPANESE]=JA [ITALIAN]=IT [ARABIC]=AR
    [RUSSIAN]=RU [PORTUGUESE]=PT [CHINESE]=CN)

# keep <name>: the picture just taken, made smaller for the pages (256 colours, at most 1024 wide).
keep() {
    convert "$work/shot.png" -resize '1024x>' -colors 256 "PNG8:$out/$1.png"
}

# shoot_dialog <name>: the active window (a dialog just opened), without the frame.
shoot_dialog() {
    sleep 1
    import -window "$(xdotool getactivewindow)" "$work/shot.png"
    keep "$1"
}

# click <x> <y>: a click at a point of the left-to-right layout, mirrored for a right-to-left one.
click() {
    local x=$1
    [[ $rtl == 1 ]] && x=$((1280 - x))
    xdotool mousemove "$x" "$2" click 1
}

# new_window_after <command...>: runs the command and waits for a window that was not there.
new_window_after() {
    local before
    before=$(xdotool search --onlyvisible --name . 2>/dev/null | sort)
    "$@"
    for _ in $(seq 100); do
        [[ -n $(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name . 2>/dev/null | sort)) ]] && return 0
        sleep 0.1
    done
    fail "no window opened after: $*"
}

for key in "${languages[@]}"; do
    code=${help_code[$key]}
    out="$root/resources/help/images/$code"
    mkdir -p "$out"
    rtl=0
    [[ $code == AR ]] && rtl=1
    (
        e2e_setup "$korva"
        e2e_display
        mkdir -p "$XDG_CONFIG_HOME/Korva Teleprompter"
        printf '[Init]\nCurrentLanguage=%s\n' "$key" >"$XDG_CONFIG_HOME/Korva Teleprompter/Korva.conf"
        "$program/korva" >/dev/null 2>&1 &
        korva_pid=$!
        e2e_wait_windows Korva 1 || fail "korva did not start in $key"
        e2e_activate Korva
        sleep 2

        e2e_shoot "$work/shot.png"
        keep main-window
        e2e_find_desk "$work/shot.png"
        e2e_shoot "$work/shot.png" "1280x$((800 - tab_top - 24))+0+$tab_top"
        keep settings

        new_window_after xdotool key --clearmodifiers ctrl+f
        shoot_dialog find
        xdotool key Escape
        sleep 0.5

        new_window_after click 680 61 # the tool bar's Margin and Line Spacing
        shoot_dialog margin
        xdotool key Escape
        sleep 0.5

        new_window_after xdotool key --clearmodifiers ctrl+i
        shoot_dialog action-assignment
        new_window_after xdotool key space # the first row's Change
        xdotool mousemove 0 0
        shoot_dialog detection
        xdotool key --clearmodifiers alt+F4 # closing the detection dialog cancels it
        sleep 0.5
        xdotool key Escape
        sleep 0.5

        new_window_after click 323 722 # Test Foot Pedal, on the Settings tab
        shoot_dialog pedal-test
        xdotool key Escape
        sleep 0.5

        # The Language menu: the menu bar taken with Alt, then its fourth title.
        e2e_activate_main
        xdotool key --clearmodifiers alt
        sleep 0.3
        if [[ $rtl == 1 ]]; then xdotool key Left Left Left; else xdotool key Right Right Right; fi
        new_window_after xdotool key Return
        shoot_dialog language
        xdotool key Escape
        sleep 0.5

        e2e_activate_main
        # A run, faster than it starts, held while a few lines are in view.
        new_window_after xdotool key --clearmodifiers F8
        sleep 1
        for _ in $(seq 14); do xdotool key Up; done
        sleep 5
        xdotool key space
        sleep 0.5
        e2e_shoot "$work/shot.png"
        keep prompter
        xdotool key Escape
        sleep 1
        kill "$korva_pid"
    )
    echo "pictures of $key in $out"
done
