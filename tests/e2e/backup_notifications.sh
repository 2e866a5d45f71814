#!/usr/bin/env bash
# Backup notifications through a real systemd user manager and a real notification daemon:
# one process plans a start-now notification two seconds ahead and exits; the timer's service
# runs `tavrin-cli notify`, and the Notify call must reach dunst with the student's name
# unchanged. Then pending requests are listed, replaced and removed.
#
# Setup: a private systemd user manager (root only: it runs in a private mount namespace), whose
# bus is the session bus of everything here; Xvfb with dunst on it; dbus-monitor recording the
# Notify calls. Exits 77 when the machine cannot host it.
set -euo pipefail

build="${TAVRIN_BUILD_DIR:?}"
cli="$build/tavrin-cli"
tests="$build/tests/SystemdNotificationCenterTest"
skip() { echo "skipped: $*"; exit 77; }
# A missing tool, or one that does not start: skipped, but failed where CI=true says the
# bootstrap installed everything.
missing() {
  if [ "${CI:-}" = true ]; then echo "FAILED: $* (CI=true: scripts/bootstrap installs it)"; exit 1; fi
  skip "$@"
}

[ "$(id -u)" -eq 0 ] || skip "needs root to start a systemd user manager"
for tool in unshare Xvfb dunst dbus-monitor dbus-send; do
  command -v "$tool" >/dev/null || missing "$tool is not installed"
done
[ -x /lib/systemd/systemd ] || missing "systemd is not installed"
[ -f /usr/lib/systemd/user/dbus.socket ] || missing "dbus-user-session is not installed"
[ -x "$cli" ] && [ -x "$tests" ] || { echo "build tavrin-cli and SystemdNotificationCenterTest first"; exit 1; }

work="$(mktemp -d /tmp/tavrin-e2e-notify-XXXXXX)"
pids=()
manager=""
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$manager" ]; then
    # The manager stops its own units (the bus daemon among them) when it is told to exit.
    local children
    children="$(ps -o pid= --ppid "$manager" 2>/dev/null || true)"
    kill "$manager" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$manager" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$manager" $children 2>/dev/null || true
  fi
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "failed at line $LINENO"; tail -n 40 "$work"/*.log' ERR

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries="$1"; shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/bus"
export TZ=Europe/Berlin
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Inside the namespace a fresh /run/systemd/system makes the manager believe systemd booted;
# nothing outside the namespace changes.
unshare -m sh -c 'mount --make-rprivate / &&
  { [ -d /run/systemd ] && mount -t tmpfs tmpfs /run/systemd || mount -t tmpfs tmpfs /run; } &&
  mkdir -p /run/systemd/system && exec /lib/systemd/systemd --user' >"$work/manager.log" 2>&1 &
manager=$!
wait_for 100 dbus-send --session --print-reply --dest=org.freedesktop.systemd1 \
  /org/freedesktop/systemd1 org.freedesktop.DBus.Peer.Ping \
  || { cat "$work/manager.log"; missing "the systemd user manager did not come up"; }

exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for 100 test -s "$work/display" || { cat "$work/xvfb.log"; exit 1; }
display=":$(head -n1 "$work/display")"

DISPLAY="$display" dunst >"$work/dunst.log" 2>&1 &
pids+=($!)
wait_for 100 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetNameOwner string:org.freedesktop.Notifications \
  || { cat "$work/dunst.log"; exit 1; }

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" \
  >"$work/monitor.log" 2>&1 &
pids+=($!)
# The CLI entry point itself, also telling when the monitor records.
wait_for 100 sh -c '"$1" notify --identifier probe --title "probe title" --body probe >/dev/null &&
  grep -qF "string \"probe title\"" "$2"' _ "$cli" "$work/monitor.log" \
  || { echo "tavrin-cli notify did not reach the monitor"; cat "$work/monitor.log"; exit 1; }

# Spaces, quotes, a slash, CJK, a leading dash, and what systemd would expand or a shell would
# interpret.
student="-O'Brien \"Li\" 李小明/Ann \$HOME %n;\`id\`"
export TAVRIN_E2E_SYSTEMD_BUS=1 TAVRIN_E2E_STUDENT="$student"

"$tests" --gtest_filter=SystemdNotificationCenterLive.SchedulesThroughTheRealScheduler
# The scheduling process has exited; the manager's timer must deliver by itself.
body="$student starts in 20 seconds."
arrived() { grep -qF "string \"$body\"" "$work/monitor.log"; }
if ! wait_for 150 arrived; then
  echo "the start-now notification did not arrive"
  cat "$work/monitor.log"
  tail -n 20 "$work"/*.log
  exit 1
fi
notify="$(grep -F -B6 -A30 "string \"$body\"" "$work/monitor.log")"
grep -qF 'string "Tavrin"' <<<"$notify" || { echo "wrong app name"; echo "$notify"; exit 1; }
grep -qF 'string "Tavrin: START NOW"' <<<"$notify" || { echo "wrong summary"; echo "$notify"; exit 1; }
grep -A1 -F 'string "urgency"' <<<"$notify" | grep -q 'byte 2' \
  || { echo "start-now is not critical"; echo "$notify"; exit 1; }
echo "arrived:"; echo "$notify"

"$tests" --gtest_filter=SystemdNotificationCenterLive.ListsReplacesAndRemovesPendingRequests
echo "backup notifications: delivered after the scheduler exited; listed and removed"
