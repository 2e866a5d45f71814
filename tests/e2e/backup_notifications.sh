#!/usr/bin/env bash
# Backup notifications through a real systemd user manager and a real notification daemon:
# one process plans a start-now notification two seconds ahead and exits; the timer's service
# runs `tavrin-cli notify`, and the Notify call must reach dunst with the student's name
# unchanged. Then pending requests are listed, replaced and removed. Last, a process whose
# language is Simplified Chinese, which the manager does not speak, plans a lesson with a meeting
# link: its notification comes in Chinese, with the timer's own process offering Join in Chinese.
#
# Setup: a private systemd user manager (root only: it runs in a private mount namespace), whose
# bus is the session bus of everything here; Xvfb with dunst on it; dbus-monitor recording the
# Notify calls.
e2e_name=notify
source "$(dirname "$0")/support/common.sh"
[ "$(id -u)" -eq 0 ] || skip "needs root to start a systemd user manager"
require unshare Xvfb dunst dbus-monitor dbus-send
# The manager runs in a private mount namespace; where none can be made, no install helps.
unshare -m sh -c 'mount --make-rprivate /' >/dev/null 2>&1 ||
    skip "cannot make a mount namespace here (a chroot?): no systemd user manager can run"
[ -x /lib/systemd/systemd ] || missing "systemd is not installed"
[ -f /usr/lib/systemd/user/dbus.socket ] || missing "dbus-user-session is not installed"

cli=$build/tavrin-cli
tests=$build/tests/SystemdNotificationCenterTest
[ -x "$cli" ] && [ -x "$tests" ] || { echo "build tavrin-cli and SystemdNotificationCenterTest first"; exit 1; }

trap 'echo "failed at line $LINENO"; tail -n 40 "$work"/*.log' ERR

# The manager's bus daemon (its dbus.socket) listens in the private runtime folder. No display
# for the manager and the clients under test: only dunst gets one.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
export TZ=Europe/Berlin
unset DISPLAY WAYLAND_DISPLAY

# Told to exit, the manager stops its own units (the bus daemon among them); what is left after
# five seconds is killed.
stop_manager() {
    local children
    children=$(ps -o pid= --ppid "$1" 2>/dev/null || true)
    kill "$1" 2>/dev/null || true
    wait_until 5 ended "$1" || true
    kill -9 "$1" $children 2>/dev/null || true
}

# Inside the namespace a fresh /run/systemd/system makes the manager believe systemd booted;
# nothing outside the namespace changes.
unshare -m sh -c 'mount --make-rprivate / &&
  { [ -d /run/systemd ] && mount -t tmpfs tmpfs /run/systemd || mount -t tmpfs tmpfs /run; } &&
  mkdir -p /run/systemd/system && exec /lib/systemd/systemd --user' >"$work/manager.log" 2>&1 &
track $! stop_manager
manager_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.systemd1 \
        /org/freedesktop/systemd1 org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
wait_until 10 manager_up || { cat "$work/manager.log"; missing "the systemd user manager did not come up"; }

start_xvfb
dunst >"$work/dunst.log" 2>&1 &
track $!
unset DISPLAY
wait_until 10 bus_has_name org.freedesktop.Notifications || { cat "$work/dunst.log"; exit 1; }

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/monitor.log" 2>&1 &
track $!
# The CLI entry point itself, also telling when the monitor records.
probe_recorded() {
    "$cli" notify --identifier probe --title "probe title" --body probe >/dev/null 2>&1 &&
        grep -qF 'string "probe title"' "$work/monitor.log"
}
wait_until 10 probe_recorded ||
    { echo "tavrin-cli notify did not reach the monitor"; cat "$work/monitor.log"; exit 1; }

# Spaces, quotes, a slash, CJK, a leading dash, and what systemd would expand or a shell would
# interpret.
student="-O'Brien \"Li\" 李小明/Ann \$HOME %n;\`id\`"
export TAVRIN_E2E_SYSTEMD_BUS=1 TAVRIN_E2E_STUDENT="$student"

"$tests" --gtest_filter=SystemdNotificationCenterLive.SchedulesThroughTheRealScheduler
# The scheduling process has exited; the manager's timer must deliver by itself.
body="$student starts in 20 seconds."
arrived() { grep -qF "string \"$body\"" "$work/monitor.log"; }
if ! wait_until 15 arrived; then
    echo "the start-now notification did not arrive"
    cat "$work/monitor.log"
    tail -n 20 "$work"/*.log
    exit 1
fi
notify=$(grep -F -B6 -A30 "string \"$body\"" "$work/monitor.log")
grep -qF 'string "Tavrin"' <<<"$notify" || { echo "wrong app name"; echo "$notify"; exit 1; }
grep -qF 'string "Tavrin: START NOW"' <<<"$notify" || { echo "wrong summary"; echo "$notify"; exit 1; }
grep -A1 -F 'string "urgency"' <<<"$notify" | grep -q 'byte 2' ||
    { echo "start-now is not critical"; echo "$notify"; exit 1; }
echo "arrived:"; echo "$notify"

"$tests" --gtest_filter=SystemdNotificationCenterLive.ListsReplacesAndRemovesPendingRequests

[ -z "$(systemctl --user show-environment 2>/dev/null | grep '^LANGUAGE=')" ] ||
    { echo "the manager already has a LANGUAGE"; exit 1; }
TAVRIN_E2E_LANGUAGE=zh_CN TAVRIN_E2E_JOIN_URL="https://zoom.us/j/123456789" \
    "$tests" --gtest_filter=SystemdNotificationCenterLive.SchedulesThroughTheRealScheduler
body="$student 的课 20 秒后开始。"
if ! wait_until 15 arrived; then
    echo "the start-now notification did not arrive in Chinese"
    cat "$work/monitor.log"
    exit 1
fi
notify=$(grep -F -B6 -A40 "string \"$body\"" "$work/monitor.log")
grep -qF 'string "Tavrin：立即开始"' <<<"$notify" || { echo "wrong summary"; echo "$notify"; exit 1; }
grep -qF 'string "加入"' <<<"$notify" || { echo "Join is not offered in Chinese"; echo "$notify"; exit 1; }
echo "arrived in Chinese:"; echo "$notify"
echo "backup notifications: delivered after the scheduler exited, in its language; listed and removed"
