# Shared setup of the tray end-to-end tests: a private home with one lesson in the calendar, an
# X server, a private session bus, cleanup of every process started here, polling helpers.
# Source it; it sets $work, $app, $log and starts Xvfb and the bus.

e2e_name=tray
source "$(dirname "${BASH_SOURCE[0]}")/../support/common.sh"

app=$build/tavrin
[ -x "$app" ] || { echo "tavrin not built at $app"; exit 1; }
require Xvfb dbus-daemon xdotool xwininfo

# GTK clients (the tray hosts) must not look for an accessibility bus.
export NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# The X server first, so that everything started on the bus sees DISPLAY.
screen_width=${SCREEN_WIDTH:-1600}
start_xvfb "${screen_width}x900"
start_session_bus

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

# The visible panel window, if any: titled "Tavrin", or after the driver's label ("Anna – Tavrin").
panel_window() { xdotool search --onlyvisible --name '^(.* – )?Tavrin$' 2>/dev/null | head -1; }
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
