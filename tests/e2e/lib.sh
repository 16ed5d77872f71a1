# Shared helpers of the end-to-end scripts: a private home, a copy of the program folder, and
# an X display with a window manager.

# e2e_setup <korva>: sets $work, $program (a copy of korva with its help pages) and a private home.
e2e_setup() {
    work=$(mktemp -d)
    trap 'e2e_teardown' EXIT
    program="$work/program"
    mkdir -p "$program"
    cp "$1" "$(dirname "$1")"/Korva_*.html "$program/"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

e2e_teardown() {
    [[ -n "${korva_pid:-}" ]] && kill "$korva_pid" 2>/dev/null
    [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# e2e_display: starts Xvfb on a display it picks itself (so parallel tests never collide) and
# openbox on it.
e2e_display() {
    Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # Ready once the window manager has announced itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "the window manager did not start" >&2
    return 1
}

# e2e_windows <title>: the ids of the visible windows with exactly that title. A window that
# vanishes while xdotool reads it makes xdotool fail with an X error: the search is then repeated.
e2e_windows() {
    local ids errors
    for _ in $(seq 10); do
        errors=$(mktemp)
        ids=$(xdotool search --onlyvisible --name "^$1\$" 2>"$errors") || true
        if ! grep -q "X Error" "$errors"; then
            rm -f "$errors"
            [[ -n "$ids" ]] && echo "$ids"
            return 0
        fi
        rm -f "$errors"
        sleep 0.05
    done
}

# e2e_wait_windows <title> <count>: waits up to 20 s until that many such windows are shown.
e2e_wait_windows() {
    for _ in $(seq 200); do
        [[ $(e2e_windows "$1" | wc -l) -eq $2 ]] && return 0
        sleep 0.1
    done
    echo "expected $2 window(s) titled '$1', found $(e2e_windows "$1" | wc -l)" >&2
    return 1
}

# e2e_wait_file <path>: waits up to 20 s for a file to appear.
e2e_wait_file() {
    for _ in $(seq 200); do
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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
