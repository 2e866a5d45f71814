#!/usr/bin/env bash
# "Join the next lesson" through the desktop's GlobalShortcuts portal, with no X server: a
# stand-in portal on the session bus binds the keys, and its Activated signal opens the next
# lesson's meeting (xdg-open stands in for the desktop, recording what it is given). A portal
# that refuses the keys leaves the shortcut unavailable, with its reason in the log.
e2e_name=join_shortcut_portal
source "$(dirname "$0")/support/common.sh"

app=$build/tavrin
[ -x "$app" ] || { echo "tavrin not built at $app"; exit 1; }
require dbus-daemon dbus-send
/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || missing "python3-dbus is not installed"
portal_script=${TAVRIN_SOURCE_DIR:?TAVRIN_SOURCE_DIR is not set}/tests/data/portal/shortcuts_portal.py
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
start_session_bus

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
printf '%s\n' "$1" >>"$(dirname "$0")/../opened.txt"
SH
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

lesson_start=$(date -u -d "@$(($(date +%s) + 900))" +%Y%m%dT%H%M%SZ)
lesson_end=$(date -u -d "@$(($(date +%s) + 2700))" +%Y%m%dT%H%M%SZ)
cat >"$work/day.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin tests//EN
BEGIN:VEVENT
UID:join-shortcut-portal-anna
DTSTAMP:20260101T000000Z
DTSTART:$lesson_start
DTEND:$lesson_end
SUMMARY:Zoom - Anna
LOCATION:https://us02web.zoom.us/j/85012345678?pwd=Ab1
END:VEVENT
END:VCALENDAR
ICS
cat >"$XDG_CONFIG_HOME/Tavrin/Tavrin.conf" <<CONF
[General]
calendarSources=$work/day.ics
hasCompletedWelcome=true
playsSound=false
startAtLogin=false
openMeetingsIn=browser
CONF

# Starts the stand-in portal with the options given, and waits for its name.
start_portal() {
    /usr/bin/python3 "$portal_script" "$@" >"$work/portal.log" 2>&1 &
    portal_pid=$!
    track $portal_pid
    wait_until 10 bus_has_name org.freedesktop.portal.Desktop ||
        fail "the stand-in portal did not start: $(cat "$work/portal.log")"
}

start_portal
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
track $app_pid
wait_until 10 log_has 'join shortcut ready keys="Ctrl+Alt+J"' || fail "the portal did not take the keys"
wait_until 10 log_has "calendar reload success lessons=1" || fail "the lesson was not loaded"

dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
    /org/freedesktop/portal/desktop org.tavrin.test.ShortcutsPortal.Activate \
    string:join-next-lesson >/dev/null
wait_until 10 test -s "$work/opened.txt" || fail "the activation opened nothing"
expected='https://us02web.zoom.us/j/85012345678?pwd=Ab1'
[ "$(cat "$work/opened.txt")" = "$expected" ] ||
    fail "the activation opened $(cat "$work/opened.txt"), not $expected"
log_has "join shortcut pressed" || fail "the press was not logged"
dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
    /org/freedesktop/portal/desktop org.tavrin.test.ShortcutsPortal.Calls |
    grep -qF 'BindShortcuts join-next-lesson CTRL+ALT+j' || fail "the keys were not bound as CTRL+ALT+j"

# A portal that refuses the keys: the shortcut is unavailable, and says why.
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
kill "$portal_pid"
wait "$portal_pid" 2>/dev/null || true
wait_until 10 eval '! bus_has_name org.freedesktop.portal.Desktop' || fail "the portal stayed"
start_portal --bind-response 2
"$app" >>"$work/app.log" 2>&1 &
track $!
wait_until 10 log_has 'join shortcut unavailable keys="Ctrl+Alt+J" reason="the desktop refused them"' ||
    fail "the refusal was not told"
echo "ok"
