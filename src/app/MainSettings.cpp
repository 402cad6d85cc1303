#include "Main.h"
#include "TintoralOptions.h"
#include "WindowFit.h"
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

// Window bounds and collapsed panels from the settings file, the bounds held to the monitors there
// are now (SetOuterBounds, CollapsePanels); then the views as they were left.
void TfrmMain::LoadSettings()
{
    if (FFilesFolder.isEmpty()) return;
    Settings = std::make_shared<TTintoralOptions>(QDir(FFilesFolder).filePath("Tintoral.ini"));
    const TWindowPlacement p = Settings->StoredPlacement();
    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) monitors << screen->availableGeometry();
    const QSize least(MinWindowWidth, CollapsedClientHeight + FrameExtra().height());
    const QRect fit = FitToMonitors(p.X, p.Y, p.Width, p.Height, monitors, least);
    SetOuterBounds(fit.x(), fit.y(), fit.width(), fit.height());
    CollapsePanels(p.PanelClosed);
    ApplyViewOptions(Settings->View);
}

// Window bounds, collapsed panels and the views into the settings file (OuterBounds, ClosedPanels).
bool TfrmMain::SaveSettings()
{
    if (!Settings) return true;
    const QRect outer = OuterBounds();
    TWindowPlacement p;
    p.X = outer.left();
    p.Y = outer.top();
    p.Width = outer.width();
    p.Height = outer.height();
    p.PanelClosed = ClosedPanels();
    Settings->StorePlacement(p);
    Settings->View = ViewOptions();
    return Settings->Save();
}
