#!/usr/bin/env bash
# A StatusNotifierItem host that comes after Tavrin (the desktop's panel starting after the
# autostart): Tavrin first shows its window, then registers the bell with the new host.
source "$(dirname "$0")/tray/common.sh"
require status-notifier-watcher gdbus

start_app
wait_until 10 panel_shown || fail "no panel window without a tray"
wait_until 5 log_has "no tray host, panel shown as a window" || fail "the way was not logged"

status-notifier-watcher >"$work/watcher.log" 2>&1 &
track $!
watcher() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher "$@" 2>/dev/null
}
wait_until 10 eval 'watcher --method org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered >/dev/null' ||
    fail "no StatusNotifierWatcher"
watcher --method org.kde.StatusNotifierWatcher.RegisterStatusNotifierHost tavrin.test.host \
    >/dev/null || fail "cannot register the host"

wait_until 10 log_has "tray icon shown host=StatusNotifierItem" ||
    fail "the host that came later was not used"
registered() {
    watcher --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems | grep -qE "':[0-9.]+"
}
wait_until 10 registered || fail "the bell did not register with the host that came later"
echo "ok"
