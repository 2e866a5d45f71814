#!/usr/bin/env bash
# The Join action of a backup notification with a real notification server: tavrin-cli notify
# (what a scheduled backup notification runs) shows a join notification with a meeting link on
# dunst, which lists "actions"; invoking the notification's action must open exactly that link,
# passed as one argument to the desktop's opener (a recording xdg-open here), and end the
# process. A closed notification opens nothing and ends it too.
#
# Setup: Xvfb, a private session bus (dbus-run-session) with dunst on it. Exits 77 when the
# machine cannot host it.
set -euo pipefail

build="${TAVRIN_BUILD_DIR:?}"
cli="$build/tavrin-cli"
skip() { echo "skipped: $*"; exit 77; }
for tool in Xvfb dunst dunstctl dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x "$cli" ] || { echo "build tavrin-cli first"; exit 1; }

work="$(mktemp -d /tmp/tavrin-e2e-join-XXXXXX)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/bin"
chmod 700 "$XDG_RUNTIME_DIR"

# The desktop's opener, recording its arguments one per line.
cat >"$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$TAVRIN_E2E_OPENED.tmp" && mv "$TAVRIN_E2E_OPENED.tmp" "$TAVRIN_E2E_OPENED"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" TAVRIN_E2E_OPENED="$work/opened"

exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export TAVRIN_E2E_CLI="$cli" TAVRIN_E2E_WORK="$work"
dbus-run-session -- bash -euo pipefail -c '
work="$TAVRIN_E2E_WORK"; cli="$TAVRIN_E2E_CLI"
wait_for() {
  local tries="$1"; shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
dunst >"$work/dunst.log" 2>&1 &
dunst=$!
notify=""
# A notify process left waiting must not outlive the test.
trap "kill \$dunst \$notify 2>/dev/null || true" EXIT
wait_for 100 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetNameOwner string:org.freedesktop.Notifications \
  || { cat "$work/dunst.log"; exit 1; }
displayed() { [ "$(dunstctl count displayed)" = "$1" ]; }

# What a shell would interpret stays part of the one argument.
link="https://us02web.zoom.us/j/123456789?pwd=a\$b;c&x=%20(id)"
"$cli" notify --identifier "tavrin.backup.join.1772445570.Anna" --title "Tavrin: join now" \
  --body "Join Anna now." --category tavrin.lesson --join-url "$link" 2>"$work/notify.log" &
notify=$!
wait_for 100 displayed 1 || { echo "the join notification was not shown"; cat "$work/dunst.log"; exit 1; }
kill -0 "$notify" 2>/dev/null \
  || { echo "tavrin-cli notify did not wait for the action"; cat "$work/notify.log"; exit 1; }
dunstctl action 0
for _ in $(seq 100); do kill -0 "$notify" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$notify" 2>/dev/null; then echo "tavrin-cli notify did not end after Join"; exit 1; fi
wait "$notify"
wait_for 100 test -s "$work/opened" || { echo "Join opened nothing"; exit 1; }
expected="$(printf "%s\n" 1 "$link")"
[ "$(cat "$work/opened")" = "$expected" ] \
  || { echo "opened:"; cat "$work/opened"; echo "expected:"; echo "$expected"; exit 1; }
echo "Join opened: $link"
rm -f "$work/opened"
wait_for 100 displayed 0 || { echo "the joined notification stayed on screen"; exit 1; }

# Closed without Join: nothing opened, and the process ends.
"$cli" notify --identifier "tavrin.backup.start.1772445570.Anna" --title "Tavrin: START NOW" \
  --body "Anna starts in 20 seconds." --category tavrin.lesson --join-url "$link" &
notify=$!
wait_for 100 displayed 1 || { echo "the start notification was not shown"; exit 1; }
dunstctl close
for _ in $(seq 100); do kill -0 "$notify" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$notify" 2>/dev/null; then echo "tavrin-cli notify did not end after the close"; exit 1; fi
wait "$notify"
notify=""
[ ! -e "$work/opened" ] || { echo "a closed notification opened the link"; exit 1; }

# Without a link no action is offered and the command returns at once.
timeout 20 "$cli" notify --identifier "tavrin.backup.prepare.1.Anna" --title "Tavrin: prepare" \
  --body "Anna starts in 4 minutes."
echo "notification Join: opened once on the action, nothing on a close"
'
