#!/usr/bin/env bash
# The banner on a real X server with a compositor and two monitors: it appears on the monitor
# under the mouse, inside that monitor's area, above a normal window, without taking the focus
# from it, and fades out after its display duration.
source "$(dirname "$0")/banner/common.sh"
require Xvfb picom xdotool xrandr xwininfo xmessage

# One X screen split into two monitors: L (1280 x 800) and, to its right, R (1280 x 900).
start_xvfb 2560x900
# The banner renders on the xcb platform as it does offscreen.
QT_QPA_PLATFORM=xcb "$cli" banner --state joinPlatform --png "$work/xcb.png" ||
    fail "cannot render on the X server"
# The picture is the card with room for its shadow: 1128 x 416.
[ "$(od -An -tu1 -j16 -N8 "$work/xcb.png" | tr -s ' ')" = " 0 0 4 104 0 0 1 160" ] ||
    fail "unexpected picture size"
# L takes the screen's one output, so that no monitor spans both.
xrandr --setmonitor L 1280/338x800/211+0+0 screen >/dev/null
xrandr --setmonitor R 1280/338x900/238+1280+0 none
monitors() { [ "$(xrandr --listmonitors | grep -c -E '^ [0-9]+: (L|R) ')" -eq 2 ]; }
monitors || fail "xrandr did not split the screen: $(xrandr --listmonitors)"
# The compositor that gives the banner its translucent corners and shadow; it writes its pid
# once it composites.
picom --backend xrender --no-fading-openclose --write-pid-path "$work/picom.pid" \
    >"$work/picom.log" 2>&1 &
track $!
wait_until 10 test -s "$work/picom.pid" || fail "picom did not start: $(cat "$work/picom.log")"

# The lesson window: a normal window on R that has the keyboard focus.
xmessage -geometry 900x600+1300+100 "Lesson in progress" &
track $!
wait_until 10 eval "xdotool search --onlyvisible --name '^xmessage$' >/dev/null" || fail "no lesson window"
lesson=$(xdotool search --onlyvisible --name '^xmessage$' | head -1)
xdotool windowfocus --sync "$lesson"
[ "$(xdotool getwindowfocus)" = "$lesson" ] || fail "the lesson window did not get the focus"

xdotool mousemove 2000 450
write_settings 1 false center
QT_QPA_PLATFORM=xcb "$cli" banner --state prepare --show 8 >"$work/cli.log" 2>&1 &
cli_pid=$!
track $cli_pid

banner_window() { xdotool search --onlyvisible --name '^Tavrin reminder$' 2>/dev/null | head -1; }
banner_shown() { [ -n "$(banner_window)" ]; }
wait_until 10 banner_shown || fail "no banner window appeared"
shown_at=$(( $(date +%s%N) / 1000000 ))
banner=$(banner_window)
geometry() { xwininfo -id "$banner" | awk -v key="$1" -F: '$1 ~ key { gsub(/ /, "", $2); print $2 }'; }
x=$(geometry 'Absolute upper-left X') y=$(geometry 'Absolute upper-left Y')
width=$(geometry 'Width') height=$(geometry 'Height')

# The card sits inside the window, 64 from its left and 40 from its top; 1000 x 280.
card_x=$((x + 64)) card_y=$((y + 40))
echo "banner window ${width}x${height}+${x}+${y}, card at ${card_x},${card_y}"
[ "$((width - 128))" -eq 1000 ] && [ "$((height - 136))" -eq 280 ] || fail "unexpected window size"
[ "$card_x" -ge 1280 ] && [ $((card_x + 1000)) -le 2560 ] && [ "$card_y" -ge 0 ] &&
    [ $((card_y + 280)) -le 900 ] || fail "the card is not inside monitor R"
# Centred on R: (1280 + (1280 - 1000) / 2, (900 - 280) / 2).
[ "$card_x" -eq 1420 ] && [ "$card_y" -eq 310 ] || fail "the card is not centred on R"
wait_until 5 log_has "popup shown screenFrame=(1280.0, 0.0, 1280.0, 900.0)" ||
    fail "no popup line for monitor R"

# Above the lesson window: xwininfo lists the root's children from the top down.
stacking=$(xwininfo -root -children | awk '/^ +0x/ { print $1 }')
position_of() { printf '%s\n' "$stacking" | grep -n -i -x "$(printf '0x%x' "$1")" | cut -d: -f1; }
banner_rank=$(position_of "$banner") lesson_rank=$(position_of "$lesson")
[ -n "$banner_rank" ] && [ -n "$lesson_rank" ] || fail "windows not found among the root's children"
[ "$banner_rank" -lt "$lesson_rank" ] || fail "the banner is below the lesson window"

[ "$(xdotool getwindowfocus)" = "$lesson" ] || fail "the banner took the keyboard focus"

# Fully opaque once grown in (Qt drops the opacity property at 1), then fades out after the
# one-second duration (1.24 s with the fade-out, measured from when the banner was first seen),
# through intermediate opacities, while the program still runs.
opacity() { xprop -id "$banner" _NET_WM_WINDOW_OPACITY 2>/dev/null | awk -F' = ' '/= / { print $2 }' || true; }
opaque() { local value; value=$(opacity); [ -z "$value" ] || [ "$value" = 4294967295 ]; }
wait_until 3 opaque || fail "the banner did not become opaque: $(opacity)"
: >"$work/opacities"
while banner_shown; do
    opacity >>"$work/opacities"
done
gone_after=$(( $(date +%s%N) / 1000000 - shown_at ))
kill -0 "$cli_pid" 2>/dev/null || fail "the banner program ended early: $(cat "$work/cli.log")"
[ "$gone_after" -ge 700 ] && [ "$gone_after" -le 6000 ] || fail "the banner stayed ${gone_after} ms"
awk '$1 > 0 && $1 < 4294967295 { found = 1 } END { exit !found }' "$work/opacities" ||
    fail "no fade-out seen: $(sort -u "$work/opacities" | tr '\n' ' ')"
[ "$(xdotool getwindowfocus)" = "$lesson" ] || fail "the focus moved when the banner left"
echo "banner shown on R, above the lesson window, focus kept, gone after ${gone_after} ms"
