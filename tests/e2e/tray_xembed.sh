#!/usr/bin/env bash
# The bell in an XEmbed tray (trayer, along the top edge of the right of two monitors): a left
# click opens the panel just below the icon, inside the icon's monitor; Escape closes it; a
# second start opens the first one's panel and exits 0; a click elsewhere or another window
# taking the focus closes it; "Quit Tavrin" in the icon's own context menu ends the app.
SCREEN_WIDTH=2560
source "$(dirname "$0")/tray/common.sh"
require trayer xrandr xmessage

# Two monitors side by side, L and R, 1280 x 900 each; the tray sits at the top right of R.
xrandr --setmonitor L 1280/338x900/238+0+0 screen >/dev/null
xrandr --setmonitor R 1280/338x900/238+1280+0 none
[ "$(xrandr --listmonitors | grep -c -E '^ [0-9]+: (L|R) ')" -eq 2 ] ||
    fail "xrandr did not split the screen: $(xrandr --listmonitors)"

trayer --edge top --align right --monitor 1 --widthtype request --height 24 --SetDockType true \
    >"$work/trayer.log" 2>&1 &
track $!
tray_up() { xdotool search --onlyvisible --class '^trayer$' >/dev/null 2>&1 || xdotool search --onlyvisible --name '^panel$' >/dev/null 2>&1; }
wait_until 10 tray_up || fail "trayer did not start: $(cat "$work/trayer.log")"

start_app
wait_until 10 log_has "tray icon shown host=XEmbed" || fail "the tray was not logged"
icon_window() { xdotool search --onlyvisible --classname '^tavrin$' 2>/dev/null | head -1; }
# The icon is docked once it has its place in the tray (briefly at 0,0 right after showing).
docked() {
    local x y w h
    [ -n "$(icon_window)" ] || return 1
    read -r x y w h <<<"$(window_geometry "$(icon_window)")"
    [ "$x" -gt 0 ] && [ "$w" -gt 0 ]
}
wait_until 10 docked || fail "no docked tray icon"
read -r icon_x icon_y icon_w icon_h <<<"$(window_geometry "$(icon_window)")"
echo "icon at ${icon_w}x${icon_h}+${icon_x}+${icon_y}"

xdotool mousemove $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) click 1
wait_until 5 panel_shown || fail "a left click opened no panel"
panel_inside_screen 1280
read -r x y w h <<<"$(window_geometry "$(panel_window)")"
# Just below the icon, which sits in the top panel.
[ "$y" -ge $((icon_y + icon_h)) ] && [ "$y" -le $((icon_y + icon_h + 10)) ] ||
    fail "the panel at y=$y is not just below the icon (${icon_y}+${icon_h})"
xdotool key Escape
wait_until 5 panel_hidden || fail "Escape did not close the panel"

second_start
wait_until 5 panel_shown || fail "the second start did not open the first one's panel"
panel_inside_screen 1280
xdotool mousemove 1800 600 click 1
wait_until 5 panel_hidden || fail "a click elsewhere did not close the panel"

# Another window taking the focus closes it too.
xmessage -geometry 400x300+1400+300 "Lesson notes" &
track $!
wait_until 10 eval "xdotool search --onlyvisible --name '^xmessage$' >/dev/null" || fail "no other window"
xdotool mousemove $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) click 1
wait_until 5 panel_shown || fail "a left click opened no panel"
xdotool windowfocus "$(xdotool search --onlyvisible --name '^xmessage$' | head -1)"
wait_until 5 panel_hidden || fail "losing the focus did not close the panel"

# Qt draws this tray's context menu itself: "Quit Tavrin" is its last entry.
xdotool mousemove $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) click 3
menu_shown() { [ -n "$(xdotool search --onlyvisible --classname '^tavrin$' 2>/dev/null | grep -v "^$(icon_window)$" | head -1)" ]; }
wait_until 5 menu_shown || fail "a right click opened no menu"
xdotool key Up Return
wait_until 5 eval '! kill -0 $app_pid 2>/dev/null' || fail "Quit Tavrin did not end the app"
wait "$app_pid" || fail "the app exited with $?"
echo "ok"
