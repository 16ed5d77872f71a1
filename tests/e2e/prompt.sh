#!/usr/bin/env bash
# A prompting run of the real program: F8 shows the prompter full screen, the picture moves
# upward, Escape returns to the editor; a mirrored primary output shows the picture flipped.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
picturemotion="$2"
e2e_display

script="$work/news.rtf"
e2e_write_script "$script" 60 48

e2e_start_korva "$script"

# prompt_and_shoot <name>: Go, two screenshots a second apart, Escape.
prompt_and_shoot() {
    e2e_activate_id "$main"
    xdotool key --clearmodifiers F8
    e2e_wait_windows "Quarter Size Screen" 1 || fail "$1: no prompter window"
    # The text rises from the bottom edge: wait until it is in view (a busy machine draws late).
    for _ in $(seq 40); do
        sleep 0.5
        import -window root "$work/$1-a.png"
        [[ $("$picturemotion" "$work/$1-a.png" --content) -gt 5000 ]] && break
    done
    sleep 1
    import -window root "$work/$1-a.png"
    sleep 1
    import -window root "$work/$1-b.png"
    xdotool key --clearmodifiers Escape
    e2e_wait_windows "Quarter Size Screen" 0 || fail "$1: Escape did not end the run"
}

prompt_and_shoot normal
moved=$("$picturemotion" "$work/normal-a.png" "$work/normal-b.png")
[[ $moved -gt 0 && $moved -lt 200 ]] || fail "the picture did not move upward (moved $moved rows)"

# Settings tab, Primary Display Settings: Mirrored (where it stands at 1280 × 800).
e2e_activate_id "$main"
xdotool mousemove 737 591 click 1
prompt_and_shoot mirrored
read -r flipped unflipped < <("$picturemotion" "$work/normal-a.png" "$work/mirrored-a.png" --mirror)
awk -v f="$flipped" -v u="$unflipped" 'BEGIN { exit !(f * 3 < u) }' \
    || fail "the mirrored output is not the normal one flipped ($flipped against $unflipped)"
kill -0 "$korva_pid" || fail "korva ended"
echo "PASS"
