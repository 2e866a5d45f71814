#!/usr/bin/python3
"""A stand-in for the desktop's GlobalShortcuts portal on the session bus of a test.

It owns org.freedesktop.portal.Desktop and answers CreateSession and BindShortcuts through
Request objects' Response signals as the portal does: CreateSession's Response is sent before
the method's reply, BindShortcuts' after it. The test steers it through
org.tavrin.test.ShortcutsPortal on the same object: Activate(id) sends Activated for every open
session, Calls() lists what it was asked.
"""

import argparse

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
CONTROL = "org.tavrin.test.ShortcutsPortal"


def caller_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

    def answer(self, response, results):
        self.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
        self.remove_from_connection()
        return False


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.path = path
        self.portal = portal

    @dbus.service.method("org.freedesktop.portal.Session")
    def Close(self):
        self.portal.calls.append("Close")
        self.portal.sessions.remove(self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, options):
        super().__init__(bus, PORTAL)
        self.bus = bus
        self.options = options
        self.calls = []
        self.sessions = []

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != SHORTCUTS or self.options.version == 0 or name != "version":
            raise dbus.exceptions.DBusException(
                "No such interface", name="org.freedesktop.DBus.Error.InvalidArgs")
        return dbus.UInt32(self.options.version)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        self.calls.append("CreateSession")
        request = "%s/request/%s/%s" % (PORTAL, caller_part(sender), options["handle_token"])
        session = "%s/session/%s/%s" % (PORTAL, caller_part(sender),
                                        options["session_handle_token"])
        Session(self.bus, session, self)
        self.sessions.append(session)
        Request(self.bus, request).answer(0, {"session_handle": dbus.String(session)})
        return dbus.ObjectPath(request)

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender):
        for shortcut_id, properties in shortcuts:
            self.calls.append("BindShortcuts %s %s %s" % (
                shortcut_id, properties.get("preferred_trigger", ""),
                properties.get("description", "")))
        request = "%s/request/%s/%s" % (PORTAL, caller_part(sender), options["handle_token"])
        handler = Request(self.bus, request)
        if not self.options.silent_bind:
            bound = dbus.Array([dbus.Struct((shortcut_id, dbus.Dictionary(
                {"description": properties.get("description", ""),
                 "trigger_description": properties.get("preferred_trigger", "")},
                signature="sv"))) for shortcut_id, properties in shortcuts],
                signature="(sa{sv})")
            GLib.idle_add(handler.answer, self.options.bind_response, {"shortcuts": bound})
        return dbus.ObjectPath(request)

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method(CONTROL, in_signature="s")
    def Activate(self, shortcut_id):
        for session in self.sessions:
            self.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(1000),
                           dbus.Dictionary({}, signature="sv"))

    @dbus.service.method(CONTROL, out_signature="as")
    def Calls(self):
        return dbus.Array(self.calls, signature="s")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", type=int, default=1,
                        help="the interface's version; 0: the interface is not offered")
    parser.add_argument("--bind-response", type=int, default=0,
                        help="BindShortcuts' response code (0 bound, 1 cancelled, 2 refused)")
    parser.add_argument("--silent-bind", action="store_true",
                        help="never answer BindShortcuts")
    options = parser.parse_args()
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Portal(bus, options)
    # The name last: a client that sees it finds the object in place.
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
