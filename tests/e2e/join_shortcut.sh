#!/usr/bin/env bash
# "Join the next lesson" from the keyboard on X11: Ctrl+Alt+J pressed with no Tavrin window
# focused opens the next lesson's Zoom meeting in the Zoom app the desktop has a handler for
# (xdg-open stands in for the desktop, recording what it is given); when nothing opens it, the
# log says "failed" and a message gives the link.
e2e_name=join_shortcut
source "$(dirname "$0")/support/common.sh"

app=$build/tavrin
[ -x "$app" ] || { echo "tavrin not built at $app"; exit 1; }
require Xvfb dbus-daemon xdotool
export NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
start_xvfb 1280x800
start_session_bus

# An xdg-open that records its one argument and answers with the status in $work/status.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
printf '%s\n' "$1" >>"$(dirname "$0")/../opened.txt"
exit "$(cat "$(dirname "$0")/../status")"
SH
chmod +x "$work/bin/xdg-open"
echo 0 >"$work/status"
export PATH=$work/bin:$PATH

# The Zoom app, as far as the desktop's handler database tells.
mkdir -p "$XDG_DATA_HOME/applications"
cat >"$XDG_DATA_HOME/applications/Zoom.desktop" <<'DESKTOP'
[Desktop Entry]
Type=Application
Name=Zoom
Exec=zoom %U
MimeType=x-scheme-handler/zoommtg;
DESKTOP

lesson_start=$(date -u -d "@$(($(date +%s) + 900))" +%Y%m%dT%H%M%SZ)
lesson_end=$(date -u -d "@$(($(date +%s) + 2700))" +%Y%m%dT%H%M%SZ)
cat >"$work/day.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin tests//EN
BEGIN:VEVENT
UID:join-shortcut-anna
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
CONF

"$app" >"$work/app.log" 2>&1 &
track $!
wait_until 10 log_has 'join shortcut ready keys="Ctrl+Alt+J"' || fail "the shortcut was not taken"
wait_until 10 log_has "calendar reload success lessons=1" || fail "the lesson was not loaded"

xdotool key ctrl+alt+j
wait_until 10 test -s "$work/opened.txt" || fail "the shortcut opened nothing"
expected='zoommtg://us02web.zoom.us/join?action=join&confno=85012345678&pwd=Ab1'
[ "$(cat "$work/opened.txt")" = "$expected" ] ||
    fail "the shortcut opened $(cat "$work/opened.txt"), not $expected"
log_has "join shortcut pressed" || fail "the press was not logged"
wait_until 5 log_has 'join link opened url="zoommtg://us02web.zoom.us/join"' ||
    fail "the opening was not logged"

# Nothing opens it: the app's link, then the web link, are tried; the log says failed, never
# opened; the teacher is shown the link.
echo 3 >"$work/status"
: >"$work/opened.txt"
xdotool key ctrl+alt+j
wait_until 10 eval '[ "$(wc -l <"$work/opened.txt")" -eq 2 ]' || fail "not both links were tried"
[ "$(sed -n 2p "$work/opened.txt")" = "https://us02web.zoom.us/j/85012345678?pwd=Ab1" ] ||
    fail "the web link was not tried second: $(cat "$work/opened.txt")"
wait_until 5 log_has 'link open failed host=us02web.zoom.us reason="no application opens it"' ||
    fail "the failure was not logged"
[ "$(grep -c "join link opened" "$log")" -eq 1 ] || fail "a failure was logged as opened"
wait_until 10 eval "xdotool search --name '^Could Not Open$' >/dev/null 2>&1" ||
    fail "the teacher was not told"
echo "ok"
