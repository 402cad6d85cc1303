#include "Main.h"
#include "TintoralOptions.h"
#include <QDir>

// Window bounds and collapsed panels from the settings file (SetOuterBounds, CollapsePanels).
void TfrmMain::LoadSettings()
{
    if (FFilesFolder.isEmpty()) return;
    Settings = std::make_shared<TTintoralOptions>(QDir(FFilesFolder).filePath("Tintoral.ini"));
    const TWindowPlacement p = Settings->RestoredPlacement();
    SetOuterBounds(p.X, p.Y, p.Width, p.Height);
    CollapsePanels(p.PanelClosed);
}

// Window bounds and collapsed panels into the settings file (OuterBounds, ClosedPanels).
void TfrmMain::SaveSettings()
{
    if (!Settings) return;
    const QRect outer = OuterBounds();
    TWindowPlacement p;
    p.X = outer.left();
    p.Y = outer.top();
    p.Width = outer.width();
    p.Height = outer.height();
    p.PanelClosed = ClosedPanels();
    Settings->StorePlacement(p);
    // A settings file that cannot be written is no reason to keep the program from closing.
    Settings->Save();
}
