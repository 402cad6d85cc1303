#include "Main.h"

// Window bounds and collapsed panels from the settings file (SetOuterBounds, CollapsePanels).
void TfrmMain::LoadSettings()
{
}

// Window bounds and collapsed panels into the settings file (OuterBounds, ClosedPanels).
void TfrmMain::SaveSettings()
{
}
