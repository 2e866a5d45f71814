#!/usr/bin/env bash
# No tray host at all: the panel is an ordinary window titled after the label ("Anna – Tavrin");
# closing it keeps the app monitoring; a second start shows it again and exits 0; a tray that
# appears later is used; Ctrl+Q in the window ends the app.
source "$(dirname "$0")/tray/common.sh"
require trayer

start_app
wait_until 10 panel_shown || fail "no panel window without a tray"
wait_until 5 log_has "no tray host, panel shown as a window" || fail "the way was not logged"
panel=$(panel_window)
# An ordinary window: managed, so not override-redirect as the popup is.
xwininfo -id "$panel" | grep -q "Override Redirect State: no" || fail "the panel is not a window"
panel_inside_screen

# Escape closes it as a window manager's close would (there is none here).
xdotool mousemove 10 10 windowfocus --sync "$panel" key Escape
wait_until 5 panel_hidden || fail "the window did not close"
# Monitoring goes on: the preparation banner still comes.
wait_until 10 log_has "notification should fire state=prepare" || fail "monitoring stopped"
kill -0 "$app_pid" || fail "closing the window ended the app"

second_start
wait_until 5 panel_shown || fail "the second start did not show the window again"

trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
track $!
wait_until 10 log_has "tray icon shown host=XEmbed" || fail "the tray that appeared was not used"
wait_until 5 eval '[ -n "$(xdotool search --onlyvisible --classname "^tavrin$" 2>/dev/null | grep -v "^$(panel_window)$")" ]' ||
    fail "no icon in the tray that appeared"

xdotool mousemove 10 10 windowfocus --sync "$(panel_window)" key ctrl+q
wait_until 5 eval '! kill -0 $app_pid 2>/dev/null' || fail "Ctrl+Q did not end the app"
wait "$app_pid" || fail "the app exited with $?"
echo "ok"
