#pragma once
// Which desktop-portal session serves live sampling, from what the portal says it offers.
// Sampling needs monitor sharing that reports the pointer (cursor metadata). Moving the pointer
// needs the remote-desktop interface. Portals whose remote-desktop sessions can be restored
// (interface version 2 and later) get one session for both, remembered with a restore token. Older
// ones get a remembered screen-cast session, plus a remote-desktop session of its own that is
// asked for on the first pointer move, since a remote-desktop session there cannot be remembered.
#include <QString>
#include <QVariantMap>

struct TPortalOffer {
    bool ScreenCast = false;        // the interface is there
    unsigned ScreenCastVersion = 0;
    unsigned SourceTypes = 0;       // 1 monitor, 2 window, 4 virtual
    unsigned CursorModes = 0;       // 1 hidden, 2 embedded, 4 metadata
    bool RemoteDesktop = false;
    unsigned RemoteDesktopVersion = 0;
    unsigned DeviceTypes = 0;       // 1 keyboard, 2 pointer, 4 touchscreen
};

enum class TPortalLack {
    plNone,
    plScreenCast,  // no monitor sharing at all
    plPointer,     // sharing without the pointer's position
};

struct TPortalPlan {
    TPortalLack Lack = TPortalLack::plNone;
    bool Combined = false;        // one remote-desktop session with the screen cast selected on it
    bool PointerSession = false;  // a separate remote-desktop session for pointer moves
    QVariantMap DeviceOptions;    // RemoteDesktop.SelectDevices (the combined or the pointer session)
    QVariantMap SourceOptions;    // ScreenCast.SelectSources
};

// Token is passed on only when it has the form the portal hands out; anything else in the
// settings file is dropped, since the portal refuses the whole request over a malformed one.
TPortalPlan PlanPortalSession(const TPortalOffer& offer, const QString& token);
bool IsRestoreToken(const QString& token);
