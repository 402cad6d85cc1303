#include "ScreenPlatformChoice.h"
#include "Main.h"
#include "PortalPlatform.h"
#include "TintoralOptions.h"
#include "XcbPlatform.h"
#include <QGuiApplication>

bool IsWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void PrepareWindowSystem()
{
    if (IsWaylandSession() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

TScreenPlatformChoice::TScreenPlatformChoice()
{
    if (IsWaylandSession()) {
        portal = std::make_unique<TPortalPlatform>();
        return;
    }
    x11 = std::make_unique<TXcbPlatform>();
    if (!x11->Connected()) error = "cannot reach the X server: " + x11->LastError();
}

TScreenPlatformChoice::~TScreenPlatformChoice() = default;

TScreenPlatform* TScreenPlatformChoice::get() const
{
    if (portal) return portal.get();
    return x11 && x11->Connected() ? x11.get() : nullptr;
}

void TScreenPlatformChoice::Start(TfrmMain& window)
{
    if (!portal) return;
    TRestoreTokenStore tokens;
    if (std::shared_ptr<TTintoralOptions> settings = window.Settings) {
        tokens.Read = [settings] { return settings->ScreenCastToken(); };
        // Written at once: the desktop asks again if the program ends without closing its window.
        tokens.Write = [settings](const QString& token) {
            settings->SetScreenCastToken(token);
            settings->Save();
        };
    }
    // The desktop places its dialog over the window it is named; an X11 window is named by its id.
    portal->Start(tokens, [&window] {
        return QGuiApplication::platformName() == QLatin1String("xcb") ? QString("x11:%1").arg(window.winId(), 0, 16) : QString();
    });
}
