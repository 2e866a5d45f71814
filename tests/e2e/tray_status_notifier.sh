#!/usr/bin/env bash
# The bell as a StatusNotifierItem, with this test as the tray host: the item registers, its
# tooltip and its label (XAyatanaLabel) follow the driver's label, activating it opens the panel
# at the pointer inside the screen, Escape closes it, a second start opens the first one's panel and exits 0, the icon registers
# again with a watcher that restarted, "User Manual" twice gives one help window, and the
# context menu's "Quit Tavrin" ends the app.
# The label turns from "Anna" to "Prepare" this many seconds after the start: time enough for a
# sanitizer build to come up first.
PREPARE_AFTER=8
source "$(dirname "$0")/tray/common.sh"
require status-notifier-watcher gdbus

start_watcher() {
    status-notifier-watcher >"$work/watcher.log" 2>&1 &
    watcher_pid=$!
    track $watcher_pid
}
start_watcher
watcher() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher "$@" 2>/dev/null
}
watcher_up() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher | grep -q true
}
wait_until 10 watcher_up || fail "no StatusNotifierWatcher"
# Qt asks once per process whether a host is registered, so the host comes first.
watcher --method org.kde.StatusNotifierWatcher.RegisterStatusNotifierHost tavrin.test.host \
    >/dev/null || fail "cannot register the host"

start_app
items() {
    watcher --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems
}
# Entries are bus names, with or without the object path (":1.5", ":1.5/StatusNotifierItem").
item_service() { items | grep -oE "':[0-9.]+" | head -1 | tr -d "'"; }
registered() { [ -n "$(item_service)" ]; }
wait_until 10 registered || fail "no item registered: $(items)"
wait_until 5 log_has "tray icon shown host=StatusNotifierItem" || fail "the tray was not logged"
item() {
    gdbus call --session --dest "$(item_service)" --object-path /StatusNotifierItem "$@"
}
property() { item --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"; }
# The tooltip is (icon name, pixmaps, title, text); the label is its title.
tooltip() { property ToolTip | grep -o "'[^']*', '[^']*')" | head -1 | cut -d"'" -f2; }
echo "title: $(property Title)"
# The label beside the icon (XAyatanaLabel), where the host draws one, follows it too.
label() { property XAyatanaLabel | cut -d"'" -f2; }
wait_until 10 eval '[ "$(tooltip)" = "Anna" ]' || fail "tooltip $(tooltip), not Anna"
[ "$(label)" = "Anna" ] || fail "label $(label), not Anna"
dbus-monitor --session "type='signal',interface='org.kde.StatusNotifierItem',member='XAyatanaNewLabel'" \
    >"$work/labels.log" 2>&1 &
track $!
wait_until 10 eval '[ "$(tooltip)" = "Prepare" ]' || fail "tooltip $(tooltip), not Prepare"
wait_until 5 eval '[ "$(label)" = "Prepare" ]' || fail "label $(label), not Prepare"
wait_until 5 grep -q '"Prepare"' "$work/labels.log" || fail "no XAyatanaNewLabel: $(cat "$work/labels.log")"
# A host that reads every property at once finds it too.
item --method org.freedesktop.DBus.Properties.GetAll org.kde.StatusNotifierItem |
    grep -q "'XAyatanaLabel': <'Prepare'>" || fail "GetAll lists no label"
property IconPixmap | grep -q "(16, 16" || fail "no 16 px bell among the pixmaps"

# This host gives no icon geometry: the panel opens at the pointer, kept inside the screen.
xdotool mousemove 1590 5
item --method org.kde.StatusNotifierItem.Activate 1590 5 >/dev/null
wait_until 5 panel_shown || fail "activating the item opened no panel"
panel_inside_screen
wait_until 5 log_has "icon=none" || fail "no panel line"
xdotool key Escape
wait_until 5 panel_hidden || fail "Escape did not close the panel"

second_start
wait_until 5 panel_shown || fail "the second start did not open the first one's panel"
panel_inside_screen
xdotool key Escape
wait_until 5 panel_hidden || fail "Escape did not close the panel"

# The panel restarts: a new watcher; the icon registers with it again.
kill "$watcher_pid"
wait "$watcher_pid" 2>/dev/null || true
wait_until 5 eval '! watcher_up' || fail "the watcher did not stop"
start_watcher
wait_until 10 watcher_up || fail "no new StatusNotifierWatcher"
watcher --method org.kde.StatusNotifierWatcher.RegisterStatusNotifierHost tavrin.test.host \
    >/dev/null || fail "cannot register the host again"
wait_until 10 registered || fail "the item did not register with the new watcher"
log_has "tray host restarted, tray icon shown again" || fail "the restart was not logged"

# The context menu as the host reads it: every command is there; "User Manual" twice gives one
# help window; "Quit Tavrin" ends the app.
menu_layout() {
    gdbus call --session --dest "$(item_service)" --object-path /MenuBar \
        --method com.canonical.dbusmenu.GetLayout 0 -- -1 '[]'
}
menu_id() {
    grep -oE "\(([0-9]+), \{[^}]*'label': <'$1'>" <<<"$(menu_layout)" | grep -oE '^\([0-9]+' | tr -d '('
}
click_menu() {
    gdbus call --session --dest "$(item_service)" --object-path /MenuBar \
        --method com.canonical.dbusmenu.Event "$(menu_id "$1")" clicked '<0>' 0 >/dev/null
}
layout=$(menu_layout)
for label in "Open Tavrin" "Test Notification" "Quick Start" "User Manual" "About Tavrin" \
    "Settings" "Quit Tavrin"; do
    grep -qF "'label': <'$label'>" <<<"$layout" || fail "no \"$label\" in the menu: $layout"
done
help_windows() { xdotool search --onlyvisible --name '^Tavrin Help$' 2>/dev/null | wc -l; }
click_menu "User Manual"
wait_until 5 eval '[ "$(help_windows)" -eq 1 ]' || fail "User Manual opened no help window"
click_menu "User Manual"
sleep 0.3
[ "$(help_windows)" -eq 1 ] || fail "User Manual twice gave $(help_windows) help windows"
click_menu "Quit Tavrin"
wait_until 5 eval '! kill -0 $app_pid 2>/dev/null' || fail "Quit Tavrin did not end the app"
wait "$app_pid" || fail "the app exited with $?"
echo "ok"
