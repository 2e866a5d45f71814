#!/usr/bin/env bash
# The Join action of a backup notification with a real notification server: tavrin-cli notify
# (what a scheduled backup notification runs) shows a join notification with a meeting link on
# dunst, which lists "actions"; invoking the notification's action must open exactly that link,
# passed as one argument to the desktop's opener (a recording xdg-open here), and end the
# process. A closed notification opens nothing and ends it too.
#
# Setup: Xvfb, a private session bus with dunst on it.
e2e_name="join"
source "$(dirname "$0")/support/common.sh"
require Xvfb dbus-daemon dbus-send dunst dunstctl

cli=$build/tavrin-cli
[ -x "$cli" ] || { echo "tavrin-cli not built at $cli"; exit 1; }

# GTK clients must not look for an accessibility bus.
export NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY

# The desktop's opener, recording its arguments one per line.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$TAVRIN_E2E_OPENED.tmp" && mv "$TAVRIN_E2E_OPENED.tmp" "$TAVRIN_E2E_OPENED"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" TAVRIN_E2E_OPENED="$work/opened"

start_xvfb
start_session_bus
dunst >"$work/dunst.log" 2>&1 &
track $!
wait_until 10 bus_has_name org.freedesktop.Notifications ||
    fail "dunst did not start: $(cat "$work/dunst.log")"
displayed() { [ "$(dunstctl count displayed 2>/dev/null)" = "$1" ]; }

# What a shell would interpret stays part of the one argument.
link='https://us02web.zoom.us/j/123456789?pwd=a$b;c&x=%20(id)'
"$cli" notify --identifier "tavrin.backup.join.1772445570.Anna" --title "Tavrin: join now" \
    --body "Join Anna now." --category tavrin.lesson --join-url "$link" 2>"$work/notify.log" &
notify=$!
track $notify
wait_until 10 displayed 1 || fail "the join notification was not shown: $(cat "$work/dunst.log")"
kill -0 "$notify" 2>/dev/null || fail "tavrin-cli notify did not wait for the action: $(cat "$work/notify.log")"
dunstctl action 0
wait_until 10 ended "$notify" || fail "tavrin-cli notify did not end after Join"
wait "$notify" || fail "tavrin-cli notify exited with $? after Join: $(cat "$work/notify.log")"
wait_until 10 test -s "$work/opened" || fail "Join opened nothing"
expected=$(printf '%s\n' 1 "$link")
[ "$(cat "$work/opened")" = "$expected" ] ||
    fail "Join opened:
$(cat "$work/opened")
expected:
$expected"
echo "Join opened: $link"
rm -f "$work/opened"
# Neither dunstctl's action nor tavrin-cli closes it: it leaves when dunst's default lifetime of
# 10 seconds ends.
wait_until 15 displayed 0 || fail "the joined notification stayed on screen"

# Closed without Join: nothing opened, and the process ends. A start-now notification lives until
# its lesson's start, here a minute ahead.
start=$(($(date +%s) + 60))
"$cli" notify --identifier "tavrin.backup.start.$start.Anna" --title "Tavrin: START NOW" \
    --body "Anna starts in 20 seconds." --category tavrin.lesson --join-url "$link" &
notify=$!
track $notify
wait_until 10 displayed 1 || fail "the start notification was not shown"
dunstctl close
wait_until 10 ended "$notify" || fail "tavrin-cli notify did not end after the close"
wait "$notify" || fail "tavrin-cli notify exited with $? after the close"
[ ! -e "$work/opened" ] || fail "a closed notification opened the link"

# Without a link no action is offered and the command returns at once.
timeout 20 "$cli" notify --identifier "tavrin.backup.prepare.1.Anna" --title "Tavrin: prepare" \
    --body "Anna starts in 4 minutes." || fail "tavrin-cli notify without a link exited with $?"
echo "notification Join: opened once on the action, nothing on a close"
