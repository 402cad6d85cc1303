/*
 * Keeps one of sixteen colour chips current and routes clicks and keys to it. CurrentChip is the
 * shared state: selecting moves it, and grabbing acts on whichever chip it points to. A chip's Tag
 * is 1 while it holds a grabbed colour and 0 otherwise, and that decides whether its colour
 * survives the next selection.
 */
#include "Magnifier.h"
#include "Main.h"
#include <algorithm>

namespace {
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBlack = RGB(0, 0, 0);
}

TStaticText* TfrmMain::ChipByNumber(int n) const
{
    // Chips count from 1 and the array from 0, so 16 gives txtColor[15]; a number outside 2 to 16
    // falls back to the first chip.
    return (n >= 2 && n <= 16) ? txtColor[n - 1] : txtColor[0];
}

bool TfrmMain::IsChipGrabbed(int n) const
{
    return ChipByNumber(n)->Tag == 1;
}

void TfrmMain::SelectChip(int n)
{
    // Runs before CurrentChip moves, so whatever ending an edit sets off still meets the chip
    // being left.
    if (ChipByNumber(n) != CurrentChip) EndFieldEdits();
    CurrentChip->SetBorderStyle(TStaticBorderStyle::sbsSunken);
    // An ungrabbed chip goes back to white; a grabbed one keeps its colour.
    if (CurrentChip->Tag == 0) CurrentChip->SetColor(clWhite);
    CurrentChip = ChipByNumber(n);
    CurrentChip->SetBorderStyle(TStaticBorderStyle::sbsSingle);
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::SetGrabbed(bool Flag)
{
    if (Flag) {
        CurrentChip->Tag = 1;
        // The magnifier gets the chip's colour first, so that DarkColor answers for it.
        pntMagnify->SetCurColor(CurrentChip->Color());
        CurrentChip->SetFontColor(pntMagnify->DarkColor() ? clWhite : clBlack);
        CurrentChip->SetCaption("Grab");
    } else {
        CurrentChip->Tag = 0;
        CurrentChip->SetCaption(QString());
    }
}

void TfrmMain::ToggleGrab()
{
    SetGrabbed(CurrentChip->Tag == 0);
}

void TfrmMain::ResetChips()
{
    for (int n = 1; n <= 16; ++n) {
        // SetGrabbed works on CurrentChip alone, so each chip is selected before it is cleared.
        SelectChip(n);
        CurrentChip->SetColor(clWhite);
        SetGrabbed(false);
    }
    SelectChip(1);
}

void TfrmMain::txtColorClick(QObject* Sender)
{
    const auto it = std::find(txtColor.begin(), txtColor.end(), Sender);
    const int n = it == txtColor.end() ? 1 : int(it - txtColor.begin()) + 1;
    SelectChip(n);
}

void TfrmMain::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F16) SelectChip(Key - Qt::Key_F1 + 1);
    if ((Shift & Qt::ControlModifier) && Key == Qt::Key_G) {
        ToggleGrab();
        RefreshDisplays(true);
    }
    if ((Shift & Qt::ControlModifier) && (Shift & Qt::ShiftModifier) && Key == Qt::Key_C)
        CopyColorAs(CurrentColor(), CopyFormat());
}

bool TfrmMain::CMDialogKey(int Key, Qt::KeyboardModifiers)
{
    QPoint delta;
    switch (Key) {
    case Qt::Key_Left: delta = {-1, 0}; break;
    case Qt::Key_Up: delta = {0, -1}; break;
    case Qt::Key_Right: delta = {1, 0}; break;
    case Qt::Key_Down: delta = {0, 1}; break;
    default: return false;
    }
    QPoint pos;
    if (!Platform || !Platform->GetPointerPos(pos)) return false;
    Platform->SetPointerPos(pos + delta);
    // Moving the focus to a neighbouring chip would show nothing, so the key ends here.
    return true;
}
