"""A notification server and the desktop portal's inhibit, with no screen
saver beside them (as on GNOME's Wayland session), on the session bus that
DBUS_SESSION_BUS_ADDRESS names: every call they get is written to LOG as a
line of JSON. Prints "ready" once both names are owned; ends on SIGTERM.

usage: /usr/bin/python3 fake_desktop.py LOG

Needs the GObject bindings of Debian's own python3 (python3-gi)."""
import json
import signal
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NOTIFICATIONS = """
<node><interface name="org.freedesktop.Notifications">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/>
  </method>
</interface></node>"""
INHIBIT = """
<node><interface name="org.freedesktop.portal.Inhibit">
  <method name="Inhibit">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="a{sv}" direction="in"/>
    <arg type="o" direction="out"/>
  </method>
</interface></node>"""
REQUEST = """
<node><interface name="org.freedesktop.portal.Request"><method name="Close"/></interface></node>"""


def main():
    log = open(sys.argv[1], "a", buffering=1)
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    state = {"next_id": 0, "requests": 0}

    def write(entry):
        log.write(json.dumps(entry) + "\n")

    def on_notifications(_conn, sender, _path, _iface, method, params, invocation):
        if method == "Notify":
            app, replaces, icon, summary, body, actions, hints, timeout = params.unpack()
            state["next_id"] += 1
            write({"call": "Notify", "sender": sender, "app": app, "replaces": replaces, "body": body,
                   "desktop-entry": hints.get("desktop-entry"), "urgency": hints.get("urgency")})
            invocation.return_value(GLib.Variant("(u)", (state["next_id"],)))
        else:
            invocation.return_value(GLib.Variant("(ssss)", ("fake", "emberlord-tests", "1", "1.2")))

    def on_request(_conn, _sender, path, _iface, method, _params, invocation):
        write({"call": method, "request": path})
        invocation.return_value(None)

    def on_inhibit(conn, sender, _path, _iface, method, params, invocation):
        window, flags, options = params.unpack()
        state["requests"] += 1
        handle = f"/org/freedesktop/portal/desktop/request/emberlord/{state['requests']}"
        conn.register_object(handle, Gio.DBusNodeInfo.new_for_xml(REQUEST).interfaces[0], on_request)
        write({"call": method, "sender": sender, "window": window, "flags": flags,
               "reason": options.get("reason"), "request": handle})
        invocation.return_value(GLib.Variant("(o)", (handle,)))

    bus.register_object("/org/freedesktop/Notifications",
                        Gio.DBusNodeInfo.new_for_xml(NOTIFICATIONS).interfaces[0], on_notifications)
    bus.register_object("/org/freedesktop/portal/desktop",
                        Gio.DBusNodeInfo.new_for_xml(INHIBIT).interfaces[0], on_inhibit)
    owned = set()

    def acquired(_conn, name):
        owned.add(name)
        if len(owned) == 2:
            print("ready", flush=True)

    for name in ("org.freedesktop.Notifications", "org.freedesktop.portal.Desktop"):
        Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, acquired,
                                       lambda _conn, lost: loop.quit())
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    loop.run()


if __name__ == "__main__":
    main()
