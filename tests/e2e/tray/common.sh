# Shared setup of the tray end-to-end tests: a private home with one lesson in the calendar, an
# X server, a private session bus, cleanup of every process started here, polling helpers.
# Source it; it sets $work, $app, $log and starts Xvfb and the bus.

set -euo pipefail

build=${TAVRIN_BUILD_DIR:?TAVRIN_BUILD_DIR is not set}
app=$build/tavrin
[ -x "$app" ] || { echo "tavrin not built at $app"; exit 1; }

require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
}
require Xvfb dbus-daemon xdotool xwininfo

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-tray-e2e-XXXXXX")
started=()

cleanup() {
    local i
    # The newest first: clients before their servers.
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
    done
    local pid
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Remembers a background process for the cleanup.
track() { started+=("$1"); }

# Polls a command until it succeeds, for at most $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_STATE_HOME=$HOME/.local/state
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Tavrin" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$XDG_STATE_HOME/Logs/Tavrin/tavrin-debug.log
# GTK clients (the tray hosts) must not look for an accessibility bus.
export NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*"
    [ -f "$log" ] && sed 's/^/  log: /' "$log"
    [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log"
    exit 1
}

log_has() { [ -f "$log" ] && grep -qF -- "$1" "$log"; }

# The X server first, so that everything started on the bus sees DISPLAY. -noreset: monitors
# set with xrandr must outlive the client that set them.
screen_width=${SCREEN_WIDTH:-1600}
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 "${screen_width}x900x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
track $!
exec 3>&-
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
track $!
wait_until 10 test -s "$work/bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# One Zoom lesson with Anna whose preparation begins a few seconds after the start: the label
# reads "Anna" first, then "Prepare" (a Zoom lesson is prepared for four minutes).
lesson_start=$(date -u -d "@$(($(date +%s) + 240 + ${PREPARE_AFTER:-4}))" +%Y%m%dT%H%M%SZ)
lesson_end=$(date -u -d "@$(($(date +%s) + 240 + ${PREPARE_AFTER:-4} + 1800))" +%Y%m%dT%H%M%SZ)
cat >"$work/day.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin tests//EN
BEGIN:VEVENT
UID:tray-e2e-anna
DTSTAMP:20260101T000000Z
DTSTART:$lesson_start
DTEND:$lesson_end
SUMMARY:Zoom - Anna
END:VEVENT
END:VCALENDAR
ICS
cat >"$XDG_CONFIG_HOME/Tavrin/Tavrin.conf" <<CONF
[General]
calendarSources=$work/day.ics
hasCompletedWelcome=true
playsSound=false
startAtLogin=false
notificationDuration=1
CONF

# Starts the tray app in the background; its pid is $app_pid.
start_app() {
    "$app" >"$work/app.log" 2>&1 &
    app_pid=$!
    track $app_pid
    wait_until 10 log_has "app started" || fail "tavrin did not start"
}

# A window's absolute geometry: "x y width height".
window_geometry() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 }
        END { gsub(/ /, "", x); gsub(/ /, "", y); gsub(/ /, "", w); gsub(/ /, "", h);
              print x, y, w, h }'
}

# The visible window titled exactly "Tavrin" (the panel), if any.
panel_window() { xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null | head -1; }
panel_shown() { [ -n "$(panel_window)" ]; }
panel_hidden() { [ -z "$(panel_window)" ]; }

# Fails unless the panel lies inside the monitor from x = $1 (default 0) to the screen's right
# edge, 900 high.
panel_inside_screen() {
    local left=${1:-0} x y w h
    read -r x y w h <<<"$(window_geometry "$(panel_window)")"
    echo "panel at ${w}x${h}+${x}+${y}"
    [ "$x" -ge "$left" ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] &&
        [ $((y + h)) -le 900 ] || fail "the panel ${w}x${h}+${x}+${y} is not inside its monitor"
}

# A second start: it hands over to the running one and exits 0 within seconds.
second_start() {
    local status=0
    timeout 10 "$app" >"$work/second.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "the second start exited $status: $(cat "$work/second.log")"
    kill -0 "$app_pid" 2>/dev/null || fail "the first instance is gone"
}
