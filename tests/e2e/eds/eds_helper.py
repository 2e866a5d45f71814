#!/usr/bin/python3
"""The EDS end-to-end test's hands: a CalDAV client for the local Radicale and an Evolution Data
Server client (through its GObject introspection), as another program on the desktop would be.

  eds_helper.py mkcol URL               (a plain collection, such as a user's home)
  eds_helper.py mkcalendar URL
  eds_helper.py put URL FILE            (an .ics file, put as one calendar object)
  eds_helper.py create SOURCE-UID FILE  (the VEVENT of FILE created through EDS)
  eds_helper.py refresh SOURCE-UID      (EDS syncs the calendar with its server now)
  eds_helper.py enable SOURCE-UID       (the calendar turned on, as GNOME's settings would)
  eds_helper.py disable SOURCE-UID      (and off)
"""
import sys
import time
import urllib.request


def request(method, url, body=None, content_type=None):
    req = urllib.request.Request(url, data=body, method=method)
    if content_type:
        req.add_header("Content-Type", content_type)
    with urllib.request.urlopen(req, timeout=10) as reply:
        return reply.status


def source_of(source_uid):
    import gi
    gi.require_version("EDataServer", "1.2")
    from gi.repository import EDataServer

    return EDataServer.SourceRegistry.new_sync(None).ref_source(source_uid)


def client_of(source_uid):
    import gi
    gi.require_version("ECal", "2.0")
    from gi.repository import ECal

    source = source_of(source_uid)
    return ECal.Client.connect_sync(source, ECal.ClientSourceType.EVENTS, 10, None)


def create(source_uid, path):
    import gi
    gi.require_version("ECal", "2.0")
    gi.require_version("ICalGLib", "3.0")
    from gi.repository import ECal, ICalGLib

    client = client_of(source_uid)
    calendar = ICalGLib.Component.new_from_string(open(path).read())
    event = calendar.get_first_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
    client.create_object_sync(event, ECal.OperationFlags.NONE, None)
    # When EDS took the event, in nanoseconds since 1970, for the test to time its arrival.
    print(time.time_ns(), flush=True)


def main():
    command, target = sys.argv[1], sys.argv[2]
    if command == "mkcol":
        request("MKCOL", target)
    elif command == "mkcalendar":
        request("MKCALENDAR", target)
    elif command == "put":
        request("PUT", target, open(sys.argv[3], "rb").read(), "text/calendar")
    elif command == "create":
        create(target, sys.argv[3])
    elif command in ("enable", "disable"):
        source = source_of(target)
        source.set_enabled(command == "enable")
        source.write_sync(None)
    elif command == "refresh":
        client_of(target).refresh_sync(None)
    else:
        sys.exit("unknown command " + command)


main()
