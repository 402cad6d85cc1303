#pragma once
// The screen layer the program runs on. On an X11 desktop: xcb. On a Wayland desktop: the desktop
// portal and PipeWire, while the window itself stays an X11 client under XWayland, where the
// desktops honour "always on top" (a Wayland window cannot ask for it).
#include "ScreenPlatform.h"
#include <QString>
#include <memory>

class TfrmMain;
class TXcbPlatform;
class TPortalPlatform;

// XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set.
bool IsWaylandSession();

// Before the application object exists: in a Wayland session the window goes through XWayland
// (QT_QPA_PLATFORM=xcb), unless the user chose a platform or there is no X display to use.
void PrepareWindowSystem();

class TScreenPlatformChoice {
public:
    TScreenPlatformChoice();
    ~TScreenPlatformChoice();

    TScreenPlatform* get() const;
    // Why there is no platform; empty when there is one.
    QString Error() const { return error; }

    // Once the window is built: the desktop portal is asked for the screen, with the window's
    // settings file keeping the restore token and the window owning the desktop's dialog.
    void Start(TfrmMain& window);

private:
    std::unique_ptr<TXcbPlatform> x11;
    std::unique_ptr<TPortalPlatform> portal;
    QString error;
};
