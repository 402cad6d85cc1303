#!/usr/bin/python3
"""Test-only desktop portal backend (org.freedesktop.impl.portal.ScreenCast and RemoteDesktop).

Instead of a dialog it asks a policy ("accept" or "refuse", set by the tests), and it starts the
casts through mutter's own D-Bus API, recording every monitor with the cursor mode asked for.
Sessions that persist get restore data naming the monitors; a session restored from valid data
starts without the "dialog", whatever the policy.

The tests steer it through org.tintoral.Test on /org/tintoral/Test: SetPolicy(s), MovePointer(dd)
and Click(dd) in desktop coordinates, EndCasts() (ends every client session, as when the desktop
stops sharing), Counters() -> a{su} (dialogs, restores, motions, sessions).
It keeps a remote-desktop session of its own for the pointer."""
import sys
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
MUTTER_RD = "org.gnome.Mutter.RemoteDesktop"
MUTTER_SC = "org.gnome.Mutter.ScreenCast"
PROPS = dbus.PROPERTIES_IFACE
SC_IFACE = "org.freedesktop.impl.portal.ScreenCast"
RD_IFACE = "org.freedesktop.impl.portal.RemoteDesktop"
CURSOR_MAP = {1: 0, 2: 1, 4: 2}   # portal hidden/embedded/metadata -> mutter's
RESTORE_VENDOR = "tintoraltest"
EMPTY = dbus.Dictionary({}, signature="sv")

policy = "accept"
counters = {"dialogs": 0, "restores": 0, "motions": 0, "sessions": 0}
sessions = {}


def log(*a):
    print("backend:", *a, flush=True)


def connectors():
    dc = bus.get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig")
    state = dc.GetCurrentState(dbus_interface="org.gnome.Mutter.DisplayConfig")
    return [str(m[0][0]) for m in state[1]]


class MutterCast:
    """A mutter remote-desktop session with a screen cast of every monitor."""

    def __init__(self, cursor_mode, on_streams, on_closed=None):
        rdm = bus.get_object(MUTTER_RD, "/org/gnome/Mutter/RemoteDesktop")
        self.rd_path = str(rdm.CreateSession(dbus_interface=MUTTER_RD))
        self.rd = bus.get_object(MUTTER_RD, self.rd_path)
        sid = self.rd.Get(MUTTER_RD + ".Session", "SessionId", dbus_interface=PROPS)
        scm = bus.get_object(MUTTER_SC, "/org/gnome/Mutter/ScreenCast")
        sc = scm.CreateSession({"remote-desktop-session-id": sid}, dbus_interface=MUTTER_SC)
        sco = bus.get_object(MUTTER_SC, sc)
        self.streams = []   # (stream path, node, (x, y), (w, h))
        self.stopped = False
        paths = [str(sco.RecordMonitor(c, {"cursor-mode": dbus.UInt32(cursor_mode)},
                                       dbus_interface=MUTTER_SC + ".Session")) for c in connectors()]
        pending = {}

        def added(node, path):
            st = bus.get_object(MUTTER_SC, path)
            params = st.Get(MUTTER_SC + ".Stream", "Parameters", dbus_interface=PROPS)
            pending[path] = (path, int(node), tuple(int(v) for v in params["position"]),
                             tuple(int(v) for v in params["size"]))
            if len(pending) == len(paths):
                self.streams = [pending[p] for p in paths]
                on_streams(self)

        for p in paths:
            bus.add_signal_receiver(lambda node, p=p: added(node, p), signal_name="PipeWireStreamAdded",
                                    dbus_interface=MUTTER_SC + ".Stream", path=p)
        if on_closed:
            bus.add_signal_receiver(lambda: on_closed(), signal_name="Closed",
                                    dbus_interface=MUTTER_RD + ".Session", path=self.rd_path)
        self.rd.Start(dbus_interface=MUTTER_RD + ".Session")

    def stop(self):
        if self.stopped:
            return
        self.stopped = True
        try:
            self.rd.Stop(dbus_interface=MUTTER_RD + ".Session")
        except dbus.DBusException as e:
            log("stop failed:", e)

    def call(self, method, *args):
        getattr(self.rd, method)(*args, dbus_interface=MUTTER_RD + ".Session")

    def stream_at(self, x, y):
        for path, _node, (sx, sy), (w, h) in self.streams:
            if sx <= x < sx + w and sy <= y < sy + h:
                return path, x - sx, y - sy
        return None


class Session(dbus.service.Object):
    def __init__(self, path):
        super().__init__(bus, path)
        self.path = path
        self.cursor_mode = None        # set once sources were selected
        self.persist_mode = 0
        self.restore_data = None
        self.devices = 0
        self.cast = None
        self.closed = False
        counters["sessions"] += 1

    @dbus.service.method("org.freedesktop.impl.portal.Session", in_signature="", out_signature="")
    def Close(self):
        log("Close", self.path)
        self.end(emit=False)

    @dbus.service.signal("org.freedesktop.impl.portal.Session", signature="")
    def Closed(self):
        pass

    def end(self, emit):
        if self.closed:
            return
        self.closed = True
        if self.cast:
            self.cast.stop()
        sessions.pop(self.path, None)
        if emit:
            self.Closed()
        self.remove_from_connection()


def ask(session):
    """The stand-in for the dialog: restore data naming today's monitors skips it."""
    data = session.restore_data
    if data is not None and str(data[0]) == RESTORE_VENDOR and list(map(str, data[2])) == connectors():
        counters["restores"] += 1
        log("restored without a dialog")
        return True
    counters["dialogs"] += 1
    log("dialog answered:", policy)
    return policy == "accept"


def start(session, reply, with_devices):
    if not ask(session):
        reply(dbus.UInt32(1), EMPTY)
        session.end(emit=False)
        return
    results = {}
    if with_devices:
        results["devices"] = dbus.UInt32(session.devices)
    if session.cursor_mode is None:
        # Input only: a cast is still needed for mutter's session, but none is handed out.
        session.cast = MutterCast(0, lambda cast: reply(dbus.UInt32(0), dbus.Dictionary(results, signature="sv")),
                                  lambda: session.end(emit=True))
        return

    def streams_ready(cast):
        streams = dbus.Array([dbus.Struct((dbus.UInt32(node), dbus.Dictionary({
            "position": dbus.Struct((dbus.Int32(pos[0]), dbus.Int32(pos[1])), signature="ii"),
            "size": dbus.Struct((dbus.Int32(size[0]), dbus.Int32(size[1])), signature="ii"),
            "source_type": dbus.UInt32(1)}, signature="sv")), signature="ua{sv}")
            for _path, node, pos, size in cast.streams], signature="(ua{sv})")
        results["streams"] = streams
        if session.persist_mode:
            results["persist_mode"] = dbus.UInt32(session.persist_mode)
            results["restore_data"] = dbus.Struct((RESTORE_VENDOR, dbus.UInt32(1),
                                                   dbus.Array(connectors(), signature="s", variant_level=1)),
                                                  signature="suv")
        log("Start:", len(cast.streams), "streams, cursor mode", session.cursor_mode)
        reply(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))

    session.cast = MutterCast(CURSOR_MAP[session.cursor_mode], streams_ready, lambda: session.end(emit=True))


def create(session_handle):
    sessions[str(session_handle)] = Session(str(session_handle))
    return dbus.UInt32(0), dbus.Dictionary({"session_id": dbus.String(str(session_handle))}, signature="sv")


# One object serves both interfaces; dbus-python finds a method by its name and interface along
# the class hierarchy, so each interface's methods live in a class of their own.
class ScreenCastImpl:
    @dbus.service.method(SC_IFACE, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session_handle, app_id, options):
        log("ScreenCast.CreateSession", session_handle)
        return create(session_handle)

    @dbus.service.method(SC_IFACE, in_signature="oosa{sv}", out_signature="ua{sv}")
    def SelectSources(self, handle, session_handle, app_id, options):
        s = sessions.get(str(session_handle))
        log("SelectSources", {str(k): v for k, v in options.items() if k != "restore_data"},
            "with restore data" if "restore_data" in options else "")
        cm = int(options.get("cursor_mode", 1))
        if s is None or cm not in CURSOR_MAP:
            return dbus.UInt32(2), EMPTY
        s.cursor_mode = cm
        s.persist_mode = int(options.get("persist_mode", 0))
        if "restore_data" in options:
            s.restore_data = options["restore_data"]
        return dbus.UInt32(0), EMPTY

    @dbus.service.method(SC_IFACE, in_signature="oossa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def Start(self, handle, session_handle, app_id, parent_window, options, reply, error):
        s = sessions.get(str(session_handle))
        log("ScreenCast.Start parent=%r" % str(parent_window))
        if s is None or s.cursor_mode is None:
            reply(dbus.UInt32(2), EMPTY)
            return
        start(s, reply, with_devices=False)


class RemoteDesktopImpl:
    @dbus.service.method(RD_IFACE, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session_handle, app_id, options):
        log("RemoteDesktop.CreateSession", session_handle)
        return create(session_handle)

    @dbus.service.method(RD_IFACE, in_signature="oosa{sv}", out_signature="ua{sv}")
    def SelectDevices(self, handle, session_handle, app_id, options):
        s = sessions.get(str(session_handle))
        log("SelectDevices", dict(options))
        if s is None:
            return dbus.UInt32(2), EMPTY
        s.devices = int(options.get("types", 3)) & 3
        return dbus.UInt32(0), EMPTY

    @dbus.service.method(RD_IFACE, in_signature="oossa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def Start(self, handle, session_handle, app_id, parent_window, options, reply, error):
        s = sessions.get(str(session_handle))
        log("RemoteDesktop.Start parent=%r" % str(parent_window))
        if s is None:
            reply(dbus.UInt32(2), EMPTY)
            return
        start(s, reply, with_devices=True)

    @dbus.service.method(RD_IFACE, in_signature="oa{sv}dd", out_signature="")
    def NotifyPointerMotion(self, session_handle, options, dx, dy):
        s = sessions.get(str(session_handle))
        if s and s.cast and s.devices & 2:
            counters["motions"] += 1
            s.cast.call("NotifyPointerMotionRelative", dbus.Double(dx), dbus.Double(dy))

    @dbus.service.method(RD_IFACE, in_signature="oa{sv}udd", out_signature="")
    def NotifyPointerMotionAbsolute(self, session_handle, options, stream, x, y):
        s = sessions.get(str(session_handle))
        if s and s.cast and s.devices & 2:
            for path, node, _pos, _size in s.cast.streams:
                if node == stream:
                    counters["motions"] += 1
                    s.cast.call("NotifyPointerMotionAbsolute", path, dbus.Double(x), dbus.Double(y))


class Backend(ScreenCastImpl, RemoteDesktopImpl, dbus.service.Object):
    def __init__(self):
        dbus.service.Object.__init__(self, bus, "/org/freedesktop/portal/desktop")

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, iface, prop):
        return self.GetAll(iface)[prop]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, iface):
        if iface == RD_IFACE:
            return dbus.Dictionary({"AvailableDeviceTypes": dbus.UInt32(3), "version": dbus.UInt32(1)},
                                   signature="sv")
        return dbus.Dictionary({"AvailableSourceTypes": dbus.UInt32(1), "AvailableCursorModes": dbus.UInt32(7),
                                "version": dbus.UInt32(4)}, signature="sv")


class TestControl(dbus.service.Object):
    IFACE = "org.tintoral.Test"

    def __init__(self):
        super().__init__(bus, "/org/tintoral/Test")
        self.input = None
        self.warmed = False

    def ensure_input(self, then):
        if self.input and not self.input.stopped:
            then()
            return
        self.input = MutterCast(0, lambda cast: then())

    @dbus.service.method(IFACE, in_signature="s", out_signature="")
    def SetPolicy(self, value):
        global policy
        policy = str(value)
        log("policy", policy)

    @dbus.service.method(IFACE, in_signature="", out_signature="a{su}")
    def Counters(self):
        return dbus.Dictionary({k: dbus.UInt32(v) for k, v in counters.items()}, signature="su")

    @dbus.service.method(IFACE, in_signature="dd", out_signature="b")
    def MovePointer(self, x, y):
        target = self.input.stream_at(x, y) if self.input else None
        if target is None:
            return False
        path, sx, sy = target
        # The first motion of a new virtual pointer only makes it appear, at an inexact spot.
        if not self.warmed:
            self.warmed = True
            self.input.call("NotifyPointerMotionAbsolute", path, dbus.Double(sx), dbus.Double(sy))
        self.input.call("NotifyPointerMotionAbsolute", path, dbus.Double(sx), dbus.Double(sy))
        return True

    @dbus.service.method(IFACE, in_signature="dd", out_signature="b")
    def Click(self, x, y):
        if not self.MovePointer(x, y):
            return False
        btn_left = dbus.Int32(0x110)
        self.input.call("NotifyPointerButton", btn_left, True)
        self.input.call("NotifyPointerButton", btn_left, False)
        return True

    @dbus.service.method(IFACE, in_signature="", out_signature="u")
    def EndCasts(self):
        ended = list(sessions.values())
        for s in ended:
            s.end(emit=True)
        log("ended", len(ended), "sessions")
        return dbus.UInt32(len(ended))


name = dbus.service.BusName("org.freedesktop.impl.portal.desktop.tintoraltest", bus)
Backend()
control = TestControl()
control.ensure_input(lambda: log("ready, monitors", connectors()))
GLib.MainLoop().run()
