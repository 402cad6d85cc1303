#include "Main.h"

TStaticText* TfrmMain::ChipByNumber(int n) const
{
    return (n >= 2 && n <= 16) ? txtColor[n - 1] : txtColor[0];
}

bool TfrmMain::IsChipGrabbed(int) const
{
    return false;
}

void TfrmMain::SelectChip(int)
{
}

void TfrmMain::SetGrabbed(bool)
{
}

void TfrmMain::ToggleGrab()
{
}

void TfrmMain::ResetChips()
{
}

void TfrmMain::txtColorClick(QObject*)
{
}

void TfrmMain::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

bool TfrmMain::CMDialogKey(int, Qt::KeyboardModifiers)
{
    return false;
}
