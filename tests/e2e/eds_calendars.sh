#!/usr/bin/env bash
# Evolution Data Server's calendars, read live: on a private session bus with EDS's own source
# registry and calendar factory and a CalDAV calendar in EDS on a local Radicale, an event put on
# the server appears in `tavrin-cli lessons` and in the running app; a disabled calendar is not
# read; a recurring event with a moved and a cancelled occurrence reads as the same data in a
# file does; an event created through EDS reaches the running app within 2 seconds; the calendar
# factory killed mid-day costs only its calendars (a file calendar's alert comes on time, the
# failure is logged, the last good day is kept) and its calendars come back with it; the
# registry restarted is followed again; a calendar turned on while the app runs is read, and
# turned off is dropped; a hanging factory costs a read its deadline only; without Qt's GLib
# event loop EDS is left alone; a tavrin-cli without its EDS module beside it, or with a broken
# one, says why once and reads EDS's local calendars as files.
e2e_name=eds
source "$(dirname "$0")/support/common.sh"
here=$(cd "$(dirname "$0")" && pwd)
helper=$here/eds/eds_helper.py
libexec=/usr/libexec
require dbus-daemon radicale "$libexec/evolution-source-registry" \
    "$libexec/evolution-calendar-factory"
/usr/bin/python3 -c 'import gi; gi.require_version("ECal", "2.0")' 2>/dev/null ||
    missing "gir1.2-ecal-2.0 is not installed"
cli=$build/tavrin-cli
app=$build/tavrin
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
# Under the sanitizers: GLib has no frame pointers, so an allocation of its own is reported with
# its whole stack only by the slow unwinder, which lets .ci/lsan.supp name the EDS function
# that leaks instead of all of GLib.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

# The local day's noon is near: every instant below stays on today's date.
offset=$((12 - 10#$(date -u +%H)))
if [ "$offset" -ge 0 ]; then export TZ=Etc/GMT-$offset; else export TZ=Etc/GMT+$((-offset)); fi
today=$(date +%F)
stamp() { date -u -d "@$1" +%Y%m%dT%H%M%SZ; }
now=$(date +%s)

event() { # FILE UID START END SUMMARY [EXTRA LINES]
    cat >"$1" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin tests//EN
BEGIN:VEVENT
UID:$2
DTSTAMP:20260101T000000Z
DTSTART:$(stamp "$3")
DTEND:$(stamp "$4")
SUMMARY:$5
${6:-}END:VEVENT
END:VCALENDAR
ICS
}

# Radicale on a free port, its storage here, no sign-in.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/radicale.conf" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = none
[rights]
type = from_file
file = $work/rights
[storage]
filesystem_folder = $work/radicale
[logging]
level = warning
CONF
# Everyone, signed in or not, reads and writes every collection.
printf '[anyone]\nuser: .*\ncollection: .*\npermissions: RrWw\n' >"$work/rights"
radicale --config "$work/radicale.conf" >"$work/radicale.log" 2>&1 &
track $!
server=http://127.0.0.1:$port
made_home() { /usr/bin/python3 "$helper" mkcol "$server/user/" 2>/dev/null; }
wait_until 10 made_home ||
    fail "Radicale did not start: $(cat "$work/radicale.log")"
/usr/bin/python3 "$helper" mkcalendar "$server/user/lessons/"
/usr/bin/python3 "$helper" mkcalendar "$server/user/family/"

# On the server before EDS first reads it: Anna's lesson today, Bob's in the disabled calendar,
# and Cleo's daily series from tomorrow: the second occurrence moved to the sixth day, the third
# cancelled, the fourth excluded.
event "$work/anna.ics" eds-anna $((now + 7200)) $((now + 9000)) "Zoom - Anna"
/usr/bin/python3 "$helper" put "$server/user/lessons/anna.ics" "$work/anna.ics"
event "$work/bob.ics" eds-bob $((now + 9000)) $((now + 10800)) "Zoom - Bob"
/usr/bin/python3 "$helper" put "$server/user/family/bob.ics" "$work/bob.ics"
day() { date -d "$today + $1 day" +%Y%m%d; }
cat >"$work/series.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin tests//EN
BEGIN:VTIMEZONE
TZID:Europe/Berlin
BEGIN:STANDARD
DTSTART:19701025T030000
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:19700329T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
UID:eds-cleo
DTSTAMP:20260101T000000Z
DTSTART;TZID=Europe/Berlin:$(day 1)T090000
DTEND;TZID=Europe/Berlin:$(day 1)T094500
RRULE:FREQ=DAILY;COUNT=5
EXDATE;TZID=Europe/Berlin:$(day 4)T090000
SUMMARY:Zoom - Cleo
END:VEVENT
BEGIN:VEVENT
UID:eds-cleo
DTSTAMP:20260101T000000Z
RECURRENCE-ID;TZID=Europe/Berlin:$(day 2)T090000
DTSTART;TZID=Europe/Berlin:$(day 6)T110000
DTEND;TZID=Europe/Berlin:$(day 6)T114500
SUMMARY:Zoom - Cleo (moved)
END:VEVENT
BEGIN:VEVENT
UID:eds-cleo
DTSTAMP:20260101T000000Z
RECURRENCE-ID;TZID=Europe/Berlin:$(day 3)T090000
DTSTART;TZID=Europe/Berlin:$(day 3)T090000
DTEND;TZID=Europe/Berlin:$(day 3)T094500
STATUS:CANCELLED
SUMMARY:Zoom - Cleo
END:VEVENT
END:VCALENDAR
ICS
/usr/bin/python3 "$helper" put "$server/user/lessons/cleo.ics" "$work/series.ics"

# The two calendars in EDS, written before its registry starts, as GNOME Online Accounts would.
sources=$XDG_CONFIG_HOME/evolution/sources
mkdir -p "$sources"
caldav_source() { # NAME DISPLAY-NAME ENABLED PATH COLOUR
    cat >"$sources/$1.source" <<SOURCE
[Data Source]
DisplayName=$2
Enabled=$3
Parent=caldav-stub

[Calendar]
BackendName=caldav
Color=$5
Selected=true

[Authentication]
Host=127.0.0.1
Port=$port
Method=none
User=

[Security]
Method=none

[Offline]
StaySynchronized=true

[Refresh]
Enabled=true
IntervalMinutes=1

[WebDAV Backend]
ResourcePath=$4
SOURCE
}
caldav_source eds-lessons Lessons true /user/lessons/ '#3465a4'
caldav_source eds-family Family false /user/family/ '#cc0000'

# A session bus of its own that starts no service by itself: the factory killed below stays
# away until the test starts it again.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
track $!
wait_until 10 test -s "$work/bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
start_registry() {
    "$libexec/evolution-source-registry" >>"$work/registry.log" 2>&1 &
    registry_pid=$!
    track $registry_pid
    wait_until 20 bus_has_name org.gnome.evolution.dataserver.Sources5 ||
        fail "the source registry did not start: $(cat "$work/registry.log")"
}
start_registry
start_factory() {
    "$libexec/evolution-calendar-factory" -r >>"$work/factory.log" 2>&1 &
    factory_pid=$!
    track $factory_pid
    wait_until 20 bus_has_name org.gnome.evolution.dataserver.Calendar8 ||
        fail "the calendar factory did not start: $(cat "$work/factory.log")"
}
start_factory

# EDS syncs with the server (as its refresh interval would); then tavrin-cli lessons reads it
# without --calendar.
# The disabled calendar is synced too: what keeps it out is its being disabled.
/usr/bin/python3 "$helper" refresh eds-lessons || fail "EDS could not sync the calendar"
/usr/bin/python3 "$helper" refresh eds-family || fail "EDS could not sync the disabled calendar"
lessons_today() { "$cli" lessons --no-manual --date "$today" --json >"$work/today.json" 2>"$work/cli.err"; }
anna_listed() { lessons_today && grep -q '"studentName": *"Anna"' "$work/today.json"; }
wait_until 20 anna_listed || fail "Anna's lesson on the server is not listed: $(cat "$work/today.json" "$work/cli.err")"
grep -q '"studentName": *"Bob"' "$work/today.json" && fail "the disabled calendar was read"
# Without Qt's GLib event loop nothing would run libecal's answers: EDS is left alone, and its
# local calendars are read as files.
# (EDS may not have written its own local calendar's file yet: then there is no calendar at all.)
QT_NO_GLIB=1 "$cli" lessons --no-manual --date "$today" --json >"$work/noglib.json" 2>"$work/noglib.err" ||
    grep -q "No calendar is connected yet" "$work/noglib.err" ||
    fail "tavrin-cli without a GLib event loop failed: $(cat "$work/noglib.err")"
grep -q '"studentName": *"Anna"' "$work/noglib.json" && fail "EDS was read without a GLib event loop"

# A tavrin-cli whose module of EDS's calendars is missing, or is no library, says why once in
# its log and reads EDS's local calendars as files, as without EDS.
for module in missing broken; do
    mkdir -p "$work/$module"
    cp "$cli" "$work/$module/tavrin-cli"
    [ "$module" = broken ] && echo "not a library" >"$work/$module/tavrin-eds.so"
    # Without --date: a simulated day's reading logs nowhere.
    XDG_STATE_HOME=$work/$module/state "$work/$module/tavrin-cli" lessons --no-manual --json \
        >"$work/$module/lessons.json" 2>"$work/$module/err" ||
        grep -q "No calendar is connected yet" "$work/$module/err" ||
        fail "tavrin-cli with its module $module failed: $(cat "$work/$module/err")"
    grep -q '"studentName": *"Anna"' "$work/$module/lessons.json" &&
        fail "EDS was read with its module $module"
    module_log=$work/$module/state/Logs/Tavrin/tavrin-debug.log
    [ "$(grep -c "evolution calendars unavailable: " "$module_log")" = 1 ] ||
        fail "the $module module was not logged once: $(cat "$module_log")"
done
grep -qF "unavailable: no tavrin-eds.so in $work/missing" "$work/missing/state/Logs/Tavrin/tavrin-debug.log" ||
    fail "the missing module's folders were not named"
grep -qF "$work/broken/tavrin-eds.so" "$work/broken/state/Logs/Tavrin/tavrin-debug.log" ||
    fail "the broken module was not named"

# The series reads the same through EDS as from the file, day by day.
for offset_days in 1 2 3 4 5 6; do
    date=$(date -d "$today + $offset_days day" +%F)
    "$cli" lessons --no-manual --date "$date" --json >"$work/eds.json" 2>>"$work/cli.err"
    "$cli" lessons --no-manual --date "$date" --json --calendar "$work/series.ics" >"$work/file.json" 2>>"$work/cli.err"
    /usr/bin/python3 - "$work/eds.json" "$work/file.json" <<'PY' || fail "the series differs on day $offset_days"
import json, sys
def lessons(path):
    return sorted((l["studentName"], l["startTime"], l["duration"]) for l in json.load(open(path))["lessons"])
eds, file = lessons(sys.argv[1]), lessons(sys.argv[2])
if eds != file:
    sys.exit("EDS %s, file %s" % (eds, file))
PY
done

# Switched off for lessons in Settings: not read, and still listed under its own name.
mkdir -p "$XDG_CONFIG_HOME/Tavrin"
printf '[General]\ncalendarsNotUsedForLessons=evolution:eds-lessons\n' >"$XDG_CONFIG_HOME/Tavrin/Tavrin.conf"
lessons_today || fail "tavrin-cli lessons failed: $(cat "$work/cli.err")"
grep -q '"studentName": *"Anna"' "$work/today.json" && fail "the calendar switched off in Settings was read"
"$cli" calendars --date "$today" --json >"$work/calendars.json" 2>>"$work/cli.err" ||
    fail "tavrin-cli calendars failed: $(cat "$work/cli.err")"
/usr/bin/python3 - "$work/calendars.json" <<'PY' || fail "the switched-off calendar is not listed as such: $(cat "$work/calendars.json")"
import json, sys
found = [c for c in json.load(open(sys.argv[1]))["calendars"] if c["location"] == "evolution:eds-lessons"]
if len(found) != 1 or found[0]["name"] != "Lessons" or found[0]["kind"] != "evolution" or found[0]["usedForLessons"]:
    sys.exit(1)
PY
rm "$XDG_CONFIG_HOME/Tavrin/Tavrin.conf"

# The running app, with a file calendar beside EDS: Bea's lesson is prepared four minutes ahead,
# 25 seconds from now.
bea_prepare=$(($(date +%s) + 25))
event "$work/bea.ics" file-bea $((bea_prepare + 240)) $((bea_prepare + 2040)) "Zoom - Bea"
cat >"$XDG_CONFIG_HOME/Tavrin/Tavrin.conf" <<CONF
[General]
calendarSources=$work/bea.ics
hasCompletedWelcome=true
playsSound=false
startAtLogin=false
notificationDuration=1
CONF
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
track $app_pid
wait_until 10 log_has "app started" || fail "tavrin did not start"
wait_until 20 log_has 'calendar lesson student="Anna"' || fail "the app does not show Anna's lesson"
log_has "evolution calendars unavailable" && fail "the module beside the programs did not load"
log_has 'student="Bob"' && fail "the app read the disabled calendar"

# An event created through EDS, as GNOME Calendar would, reaches the app: within 2 seconds of
# the moment EDS tells its view (EDS itself holds a view's news for up to 2 seconds, to send
# them together).
event "$work/dora.ics" eds-dora $((now + 10800)) $((now + 12600)) "Zoom - Dora"
created=$(/usr/bin/python3 "$helper" create eds-lessons "$work/dora.ics") ||
    fail "EDS did not create Dora's lesson"
wait_until 6 log_has 'calendar lesson student="Dora"' || fail "the event created through EDS did not arrive"
instant_ms() { # the instant of the first log line after the created instant that holds $1
    /usr/bin/python3 - "$log" "$1" "$created" <<'PY'
import datetime, sys
after = int(sys.argv[3]) / 1e9
for line in open(sys.argv[1]):
    stamp, _, message = line.partition(" ")
    at = datetime.datetime.fromisoformat(stamp.replace("Z", "+00:00")).timestamp()
    if at >= after - 0.002 and sys.argv[2] in message:
        print(int(at * 1000))
        break
PY
}
told=$(instant_ms 'evolution calendar changed name="Lessons"')
loaded=$(instant_ms 'calendar lesson student="Dora"')
echo "created through EDS: EDS told the view after $((told - created / 1000000)) ms, the app" \
    "had the lesson $((loaded - told)) ms later"
[ $((loaded - told)) -le 2000 ] || fail "the change took $((loaded - told)) ms to reach a reload"
[ $((loaded - created / 1000000)) -le 5000 ] || fail "the event took $((loaded - created / 1000000)) ms"

# The calendar factory dies mid-day: the failure is logged, the file calendar's alert comes on
# time, EDS's lessons stay.
kill -9 "$factory_pid"
wait "$factory_pid" 2>/dev/null || true
wait_until 15 log_has 'evolution calendar failed name="Lessons"' || fail "the failure was not noticed"
wait_until 40 log_has "notification should fire state=prepare" || fail "Bea's preparation never came"
prepared=$(grep -m1 "notification should fire state=prepare" "$log" | cut -d' ' -f1)
late_ms=$(/usr/bin/python3 -c "
import datetime, sys
at = datetime.datetime.fromisoformat(sys.argv[1].replace('Z', '+00:00')).timestamp()
print(int((at - $bea_prepare) * 1000))" "$prepared")
echo "Bea's preparation with the factory dead: ${late_ms} ms after its instant"
[ "$late_ms" -ge -1000 ] && [ "$late_ms" -le 1500 ] || fail "the alert came ${late_ms} ms off"
log_has 'evolution calendar read name="Lessons" objects=3' && fail "the calendar read while its factory was away"
grep "calendar reload success" "$log" | tail -1 | grep -q "lessons=3" ||
    fail "the last good day was not kept: $(grep "calendar reload success" "$log" | tail -1)"

# The factory comes back (as D-Bus activation would bring it): the calendar reads again.
start_factory
wait_until 40 log_has 'evolution calendar read name="Lessons" objects=3' || fail "the calendar did not come back"

# The registry restarts: the app connects to it again, and follows what it says next.
kill "$registry_pid"
wait "$registry_pid" 2>/dev/null || true
wait_until 10 log_has "evolution registry left the session bus" || fail "the registry's leaving was not noticed"
start_registry
connected_twice() { [ "$(grep -c "evolution registry connected" "$log")" -ge 2 ]; }
wait_until 20 connected_twice || fail "the app did not connect to the registry again"

# A calendar turned on while the app runs is read.

/usr/bin/python3 "$helper" enable eds-family || fail "EDS did not enable the family calendar"
wait_until 10 log_has 'calendar lesson student="Bob"' || fail "the calendar turned on was not read"
wait_until 5 eval 'grep "calendar reload success" "$log" | tail -1 | grep -q "lessons=4"' ||
    fail "Bob's calendar is not among the app's lessons"
# Turned off again, it is left out.
/usr/bin/python3 "$helper" disable eds-family || fail "EDS did not disable the family calendar"
wait_until 10 log_has 'evolution calendar closed name="Family"' || fail "the calendar turned off is still read"
# A factory that hangs costs a read its deadline only: tavrin-cli answers with the file
# calendar and names the EDS calendar it could not read.
kill -STOP "$factory_pid"
started_at=$SECONDS
"$cli" lessons --no-manual --date "$today" --json >"$work/hung.json" 2>"$work/hung.err" ||
    fail "tavrin-cli failed with a hanging factory: $(cat "$work/hung.err")"
kill -CONT "$factory_pid"
echo "tavrin-cli with a hanging factory: $((SECONDS - started_at)) s"
[ $((SECONDS - started_at)) -le 15 ] || fail "the hanging factory held tavrin-cli $((SECONDS - started_at)) s"
grep -q '"studentName": *"Bea"' "$work/hung.json" || fail "the file calendar was not read: $(cat "$work/hung.json")"
grep -q "skipped the calendar evolution:eds-lessons: " "$work/hung.err" ||
    fail "the hanging calendar was not named: $(cat "$work/hung.err")"
echo "ok"
