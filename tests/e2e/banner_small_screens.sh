#!/usr/bin/env bash
# The banner on real X servers smaller than it was drawn for: on a 1024 x 768 screen it keeps
# its full size and sits inside the screen with narrower side margins; on an 800 x 600 screen,
# narrower than the banner, it is scaled down to the screen's width. Either way every corner of
# the card is on screen, in the window's place and in the frame the presenter logs.
source "$(dirname "$0")/banner/common.sh"
require Xvfb xwininfo xdotool

write_settings 1 false topRight
banner_window() { xdotool search --onlyvisible --name '^Tavrin reminder$' 2>/dev/null | head -1; }
banner_shown() { [ -n "$(banner_window)" ]; }

# Shows a banner on a fresh screen of $1 x $2, checks the window's size ($3 x $4) and where its
# card is (its left and top edge $5 and $6 on screen, $7 wide), and the frame the log gives it.
check_screen() {
    local screen_width=$1 screen_height=$2
    start_xvfb "${screen_width}x${screen_height}"
    mkdir -p "$(dirname "$log")" && : >"$log"
    QT_QPA_PLATFORM=xcb "$cli" banner --state prepare --show 3 >"$work/cli.log" 2>&1 &
    local cli_pid=$!
    track $cli_pid
    wait_until 10 banner_shown || fail "no banner window on ${screen_width}x${screen_height}"
    local banner geometry
    banner=$(banner_window)
    geometry() { xwininfo -id "$banner" | awk -v key="$1" -F: '$1 ~ key { gsub(/ /, "", $2); print $2 }'; }
    local x y width height
    x=$(geometry 'Absolute upper-left X') y=$(geometry 'Absolute upper-left Y')
    width=$(geometry 'Width') height=$(geometry 'Height')
    echo "${screen_width}x${screen_height}: banner window ${width}x${height}+${x}+${y}"
    [ "$width" -eq "$3" ] && [ "$height" -eq "$4" ] || fail "unexpected window size ${width}x${height}"
    # The card lies in the window by its shadow margins, scaled with it.
    local card_x=$((x + (64 * width + 564) / 1128)) card_y=$((y + (40 * height + 208) / 416))
    [ "$card_x" -eq "$5" ] && [ "$card_y" -eq "$6" ] || fail "the card is at ${card_x},${card_y}"
    local card_height=$(($7 * 280 / 1000))
    [ "$card_x" -ge 0 ] && [ $((card_x + $7)) -le "$screen_width" ] && [ "$card_y" -ge 0 ] &&
        [ $((card_y + card_height)) -le "$screen_height" ] || fail "the card is off screen"
    # The logged frame (the card as first shown, at 95 % while it grows in) is on screen too.
    wait_until 5 log_has "popup shown screenFrame=(0.0, 0.0, ${screen_width}.0, ${screen_height}.0)" ||
        fail "no popup line for the ${screen_width}x${screen_height} screen"
    grep 'popup shown' "$log" | tail -1 | sed 's/.*windowFrame=(\(.*\))/\1/' | tr -d ' ' |
        awk -F, -v w="$screen_width" -v h="$screen_height" \
            '{ exit !($1 >= 0 && $2 >= 0 && $1 + $3 <= w && $2 + $4 <= h) }' ||
        fail "the logged frame is off screen: $(grep 'popup shown' "$log" | tail -1)"
    wait "$cli_pid" || fail "the banner program failed: $(cat "$work/cli.log")"
}

# Full size, 12 from the sides instead of 48, its top margin kept.
check_screen 1024 768 1128 416 12 48 1000
log_has "windowFrame=(37.0, 55.0, 950.0, 266.0)" || fail "unexpected frame: $(grep 'popup shown' "$log")"
# Scaled to 800 wide (0.8), edge to edge across, its top margin kept.
check_screen 800 600 902 333 0 48 800
echo "the banner stays inside 1024x768 and 800x600 screens"
