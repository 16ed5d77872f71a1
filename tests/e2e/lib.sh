# Shared helpers of the end-to-end scripts: a private home, a copy of the program folder, and
# an X display with a window manager.

# e2e_setup <korva>: sets $work, $program (a copy of korva with its OpenGL probe and help pages) and a
# private home.
e2e_setup() {
    work=$(mktemp -d)
    trap 'e2e_teardown' EXIT
    program="$work/program"
    mkdir -p "$program"
    cp "$1" "$(dirname "$1")"/korva_glprobe "$(dirname "$1")"/Korva_*.html "$program/"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

e2e_teardown() {
    local pid
    for pid in "${owner_pid:-}" "${korva_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}"; do
        [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    done
    # No X server outlives its test.
    [[ -n "${xvfb_pid:-}" ]] && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}

# e2e_display: starts Xvfb on a display it picks itself (so parallel tests never collide) and
# openbox on it. A display whose window manager does not come up is started afresh, twice at most.
e2e_display() {
    for attempt in 1 2 3; do
        e2e_try_display && return 0
        echo "attempt $attempt: the display and its window manager did not start" >&2
        e2e_report_state >&2
        kill "${wm_pid:-}" "$xvfb_pid" 2>/dev/null || true
        wait "${wm_pid:-}" "$xvfb_pid" 2>/dev/null || true
    done
    return 1
}

e2e_try_display() {
    rm -f "$work/display"
    Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    # openbox has been seen failing to open a display just announced: the server must answer first.
    xprop -root >/dev/null 2>&1 || return 1
    e2e_start_wm
}

# e2e_start_wm: starts openbox on the display and waits until it has announced itself on the root
# window (a busy machine takes a while).
e2e_start_wm() {
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
    openbox >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# e2e_keep_wm: starts the window manager again if it has ended (nothing can be activated without
# it), and says so in the test's log.
e2e_keep_wm() {
    kill -0 "$wm_pid" 2>/dev/null && return 0
    local status=0
    wait "$wm_pid" 2>/dev/null || status=$?
    echo "openbox had ended (status $status): started again" >&2
    e2e_start_wm || fail "openbox could not be started again"
}

# e2e_windows <title>: the ids of the visible windows with exactly that title (its characters taken
# as they are, not as a pattern). A window that vanishes while xdotool reads it makes xdotool fail
# with an X error: the search is then repeated.
e2e_windows() {
    local ids errors pattern
    pattern=$(printf '%s' "$1" | sed 's/[][\\.*^$()+?{}|]/\\&/g')
    for _ in $(seq 10); do
        errors=$(mktemp)
        ids=$(xdotool search --onlyvisible --name "^$pattern\$" 2>"$errors") || true
        if ! grep -q "X Error" "$errors"; then
            rm -f "$errors"
            [[ -n "$ids" ]] && echo "$ids"
            return 0
        fi
        rm -f "$errors"
        sleep 0.05
    done
}

# e2e_activate_id <window>: activates that window, trying twenty times (the window manager of a
# busy machine answers late).
e2e_activate_id() {
    for _ in $(seq 20); do
        e2e_keep_wm
        xdotool windowactivate --sync "$1" 2>/dev/null && return 0
        sleep 0.5
    done
    fail "the window $1 could not be activated"
}

# e2e_activate <title>: activates the visible window of that title and sets $main to it. A window
# that Qt replaces while it is looked up makes xdotool fail with an X error: the lookup is repeated.
e2e_activate() {
    for _ in $(seq 50); do
        e2e_keep_wm
        main=$(e2e_windows "$1" | head -n1)
        [[ -n "$main" ]] && xdotool windowactivate --sync "$main" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the window '$1' could not be activated"
}

# e2e_answer_message <key...>: presses the keys on the next message box titled "Korva" (told apart
# from the main window $main, whose title may be "Korva" too) and waits until it has gone.
e2e_answer_message() {
    local box=
    for _ in $(seq 600); do
        box=$(e2e_windows Korva | grep -vx "$main" | head -n1) || true
        [[ -n "$box" ]] && break
        sleep 0.1
    done
    [[ -n "$box" ]] || fail "no message box"
    e2e_activate_id "$box"
    xdotool key --clearmodifiers "$@"
    for _ in $(seq 600); do
        e2e_windows Korva | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the message box did not close"
}

# e2e_activate_main: activates the main window whatever its title shows ("Korva", "Korva - " and a
# file, a changed mark) and sets $main to it. A message box titled "Korva" that is still closing
# may be listed too: every window listed is tried, for up to 30 s on a busy machine.
e2e_activate_main() {
    local candidate
    for _ in $(seq 300); do
        e2e_keep_wm
        for candidate in $(xdotool search --onlyvisible --name '^Korva' 2>/dev/null); do
            if xdotool windowactivate --sync "$candidate" 2>/dev/null; then
                main=$candidate
                return 0
            fi
        done
        sleep 0.1
    done
    fail "the main window could not be activated"
}

# e2e_choose_file <dialog title> <path>: types the path into the file dialog and accepts it.
e2e_choose_file() {
    e2e_wait_windows "$1" 1 || fail "the dialog '$1' did not open"
    e2e_activate_id "$(e2e_windows "$1" | head -n1)"
    xdotool type --delay 20 "$2"
    xdotool key --clearmodifiers Return
    e2e_wait_windows "$1" 0 || fail "the dialog '$1' did not close"
}

# e2e_wait_windows <title> <count>: waits up to 60 s (a busy machine starts programs slowly) until
# that many such windows are shown.
e2e_wait_windows() {
    for _ in $(seq 600); do
        [[ $(e2e_windows "$1" | wc -l) -eq $2 ]] && return 0
        sleep 0.1
    done
    echo "expected $2 window(s) titled '$1', found $(e2e_windows "$1" | wc -l)" >&2
    return 1
}

# e2e_wait_line <file> <line>: waits up to 60 s until the file holds exactly that line.
e2e_wait_line() {
    for _ in $(seq 600); do
        grep -qxF "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# e2e_wait_file <path>: waits up to 60 s for a file to appear (LibreOffice's first start on a cold
# machine is slow).
e2e_wait_file() {
    for _ in $(seq 600); do
        [[ -s "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# e2e_write_script <file> <lines> <half points>: an RTF script of numbered white lines.
e2e_write_script() {
    {
        printf '{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs%d ' "$3"
        for line in $(seq 1 "$2"); do printf 'Line %d of the evening news, read at a steady pace.\\par ' "$line"; done
        printf '}'
    } >"$1"
}

# e2e_shoot <file> [crop]: a screenshot of the whole screen, or of an ImageMagick crop geometry.
e2e_shoot() {
    if [[ $# -gt 1 ]]; then import -window root -crop "$2" +repage "$1"; else import -window root "$1"; fi
}

# e2e_differing <a> <b>: how many pixels of two screenshots differ clearly.
e2e_differing() {
    compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true
}

# e2e_find_desk <screenshot>: where the main window's parts stand, read from a screenshot of it
# (a black script): sets editor_top and editor_bottom (the tallest black run at the left edge; the
# text starts a few pixels further right) and tab_top and tab_bottom (the tab bar below it, the
# first tab between two dark border lines).
e2e_find_desk() {
    local column2 column6
    column2=$(convert "$1" -crop "1x100000+2+0" -colorspace gray -depth 8 txt:- | awk -F'[(,)]' 'NR > 1 { print int($3) }')
    column6=$(convert "$1" -crop "1x100000+6+0" -colorspace gray -depth 8 txt:- | awk -F'[(,)]' 'NR > 1 { print int($3) }')
    read -r editor_top editor_bottom < <(echo "$column2" | awk '
        $1 == 0 { if (run == 0) start = NR - 1; run++; if (run > best) { best = run; top = start; bottom = NR - 1 } next }
        { run = 0 }
        END { print top, bottom }')
    read -r tab_top tab_bottom < <(echo "$column6" | awk -v from="$editor_bottom" '
        NR - 1 > from && $1 < 192 { if (top == "") top = NR - 1; else if (NR - 1 > top + 2) { print top, NR - 1; exit } }')
    [[ -n "${tab_bottom:-}" && $((editor_bottom - editor_top)) -gt 200 ]] ||
        fail "the editor and the tab bar were not found (editor $editor_top-$editor_bottom, tabs ${tab_top:-?}-${tab_bottom:-?})"
}

# e2e_start_korva <script>: starts korva on the script and waits for its main window; sets
# $korva_pid and $main and leaves the window active.
e2e_start_korva() {
    "$program/korva" "$1" &
    korva_pid=$!
    e2e_wait_windows "Korva - $1" 1 || fail "the script was not opened"
    e2e_activate "Korva - $1"
    sleep 0.5
}

# e2e_start_korva_titled <title>: starts korva without a script and waits for its main window with
# that title; sets $korva_pid and $main and leaves the window active.
e2e_start_korva_titled() {
    "$program/korva" &
    korva_pid=$!
    e2e_wait_windows "$1" 1 || fail "the main window '$1' did not appear"
    e2e_activate "$1"
    sleep 0.5
}

# e2e_create_shortcut <line> <column> <name> <key>: a shortcut at that character of a line of the
# script, made through "Create Shortcut" of the editor's context menu, opened at the caret with the
# menu key (Cut and Copy are disabled without a selection, so two steps down). Needs e2e_find_desk.
e2e_create_shortcut() {
    xdotool mousemove 600 $((editor_bottom - 20)) click 1
    xdotool key --clearmodifiers ctrl+Home
    for _ in $(seq $(($1 - 1))); do xdotool key Down; done
    for _ in $(seq "$2"); do xdotool key Right; done
    xdotool key Menu
    sleep 0.5
    xdotool key Down Down Return
    e2e_wait_windows Shortcut 1 || fail "Create Shortcut did not open the Shortcut dialog"
    xdotool key --clearmodifiers ctrl+a
    xdotool type "$3"
    xdotool key Tab
    xdotool type "$4"
    xdotool key Return
    e2e_wait_windows Shortcut 0 || fail "OK did not close the Shortcut dialog"
}

# e2e_start_prompting <prompter title>: Escape in the editor with the caret at the top starts a run
# (any key or click in the editor is a stroke of its own: Escape waits until its multiple-key
# window has passed); waits until the text has risen into the picture. Needs e2e_find_desk and
# $picturemotion.
e2e_start_prompting() {
    xdotool mousemove 600 $((editor_bottom - 20)) click 1
    xdotool key --clearmodifiers ctrl+Home
    sleep 0.6
    xdotool key Escape
    e2e_wait_windows "$1" 1 || fail "Escape in the editor did not start prompting"
    xdotool mousemove 640 400
    for _ in $(seq 40); do # the text rises from the bottom edge; a busy machine draws late
        sleep 0.5
        e2e_shoot "$work/rising.png"
        [[ $("$picturemotion" "$work/rising.png" --content) -gt 5000 ]] && break
    done
}

# e2e_motion: rows the picture moved up within a second (negative: down). Needs $picturemotion.
e2e_motion() {
    e2e_shoot "$work/motion-a.png"
    sleep 1
    e2e_shoot "$work/motion-b.png"
    "$picturemotion" "$work/motion-a.png" "$work/motion-b.png"
}

fail() {
    echo "FAIL: $*" >&2
    e2e_report_state >&2
    exit 1
}

# e2e_report_state: what a failure leaves behind, for the test's log: which of the processes still
# run and the windows shown.
e2e_report_state() {
    local name pid id
    for name in korva_pid wm_pid xvfb_pid; do
        pid=${!name:-}
        [[ -z "$pid" ]] && continue
        if kill -0 "$pid" 2>/dev/null; then echo "$name $pid runs"; else echo "$name $pid has ended"; fi
    done
    echo "active window: $(xdotool getactivewindow 2>/dev/null || echo none)"
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "window $id: $(xdotool getwindowname "$id" 2>/dev/null)"
    done
    [[ -s "$work/openbox.log" ]] && { echo "openbox said:"; cat "$work/openbox.log"; }
    [[ -s "$work/xvfb.log" ]] && { echo "Xvfb said last:"; tail -n 5 "$work/xvfb.log"; }
    return 0
}
