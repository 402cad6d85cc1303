#include "AppTitle.h"
#include "Cmyk.h"
#include "Magnifier.h"
#include "Main.h"
#include "QtColor.h"
#include "ReadOut.h"
#include "TickPace.h"
#include "TitleThrottle.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtDebug>

namespace {
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clMaroon = RGB(128, 0, 0);


QString HexPart(std::uint32_t v) { return QString::number(v, 16).toUpper().rightJustified(2, QChar('0')); }
}

void TfrmMain::timTintoralTimer(QObject*)
{
    timTintoral->stop();
    if (!SyncMagnifier()) {
        // Skip this tick and try again on the next; the failure was reported once when it began.
        Pace->Ticked(true);
        ShowPlatformState();
        return;
    }
    // A live chip whose colour has not been sampled anew since the last refresh shows what it
    // showed: the refresh would write every text as it stands.
    if (CurrentChip->Tag == 1 || pntMagnify->SampleCount() != FRefreshedSample) RefreshDisplays(false);
    Pace->Ticked(CurrentChip->Tag != 1 && pntMagnify->Sampled());
    if (ShowPlatformState()) return;
    if (IsForeground()) {
        lblCtrlH->SetColor(ToColor(palette().color(QPalette::Button)));
        lblCtrlH->SetFontColor(clNavy);
        lblCtrlH->SetCaption("Use Ctrl+G to grab a Color, keys F1, F2.. select color chips");
    } else {
        lblCtrlH->SetColor(clMaroon);
        lblCtrlH->SetFontColor(clWhite);
        lblCtrlH->SetCaption("Select the Tintoral window to start grabbing colors");
    }
}

bool TfrmMain::SyncMagnifier()
{
    // A desktop that hands over frames tells when the screen changed under a still pointer.
    const bool screenChanged = Platform && Platform->TakeScreenChange();
    if (CurrentChip->Tag == 1) {
        pntMagnify->SetCurColor(CurrentChip->Color());
        return true;
    }
    try {
        pntMagnify->pickColor(screenChanged);
    } catch (const EPlatformError& e) {
        PointerReadFailed(QString::fromLocal8Bit(e.what()));
        return false;
    }
    FPointerFailing = false;
    return true;
}

void TfrmMain::PointerReadFailed(const QString& reason)
{
    // One message per episode; the label is kept, since a grab within the episode rewrites it.
    if (!FPointerFailing) qWarning().noquote() << "Cannot read the pointer position:" << reason;
    FPointerFailing = true;
    lblCtrlH->SetColor(clMaroon);
    lblCtrlH->SetFontColor(clWhite);
    lblCtrlH->SetCaption("Cannot read the mouse pointer; retrying");
}

bool TfrmMain::ShowPlatformState()
{
    const TPlatformState state = Platform ? Platform->State() : TPlatformState();
    if (state.Detail != FPlatformDetail || state.CanRetry != FPlatformRetry) {
        // Once per state, for whoever started the program from a terminal.
        if (!state.Detail.isEmpty() && state.Problem) qWarning().noquote() << "Tintoral:" << state.Detail;
        FPlatformDetail = state.Detail;
        FPlatformRetry = state.CanRetry;
        lblCtrlH->setToolTip(state.Detail);
        if (state.CanRetry) lblCtrlH->setCursor(Qt::PointingHandCursor);
        else lblCtrlH->unsetCursor();
    }
    if (state.Hint.isEmpty()) return false;
    lblCtrlH->SetColor(state.Problem ? clMaroon : ToColor(palette().color(QPalette::Button)));
    lblCtrlH->SetFontColor(state.Problem ? clWhite : clNavy);
    lblCtrlH->SetCaption(state.Hint);
    return true;
}

void TfrmMain::lblCtrlHClick(QObject*)
{
    if (FPlatformRetry && Platform) Platform->Retry();
}

void TfrmMain::RefreshDisplays(bool Force)
{
    if (CurrentChip->Tag == 1 && !Force) return;
    FRefreshedSample = pntMagnify->SampleCount();
    const std::uint32_t R = pntMagnify->Red();
    const std::uint32_t G = pntMagnify->Green();
    const std::uint32_t B = pntMagnify->Blue();
    const std::uint32_t C = pntMagnify->CurColor();

    SetEditText(txtDecB, QString::number(B));
    SetEditText(txtDecG, QString::number(G));
    SetEditText(txtDecR, QString::number(R));
    SetEditText(txtDecRGB, QString::number(C));
    SetEditText(txtRGB, HexPart(R) + HexPart(G) + HexPart(B));
    CurrentChip->SetColor(TColor((HexPart(B) + HexPart(G) + HexPart(R)).toUInt(nullptr, 16)));
    // A grab that came before its new colour (a mixer drag) chose its caption colour for the old one.
    if (CurrentChip->Tag == 1) CurrentChip->SetFontColor(pntMagnify->DarkColor() ? clWhite : clBlack);
    txtColorCurrent->SetColor(CurrentChip->Color());
    const bool webSafe = pntMagnify->WebSafe();
    cmdSnap->setVisible(CurrentChip->Tag == 1 && !webSafe);
    const QString name = pntMagnify->ColorName();
    txtColorCurrent->SetCaption(webSafe ? name + "\r\n\r\nWebSafe" : name);
    txtColorCurrent->SetFontColor(pntMagnify->DarkColor() ? clWhite : clBlack);
    // Before the desktop gave a first sample there is no colour to name, only the hint line's reason.
    Titles->SetTitle(pntMagnify->HasSample() ? "Tintoral - " + txtRGB->ShownText() : QString("Tintoral"));
    RefreshMixer();

    const TCmykPercent cmyk = RGBToCmykPercent(R, G, B);
    lblCyan->SetShownText(QString::number(cmyk.Cyan));
    lblMagenta->SetShownText(QString::number(cmyk.Magenta));
    lblYellow->SetShownText(QString::number(cmyk.Yellow));
    lblBlack->SetShownText(QString::number(cmyk.Black));
}

bool TfrmMain::IsForeground() const
{
    return isActiveWindow();
}

void TfrmMain::FocusFirstChip()
{
    txtColor[0]->setFocus();
}

void TfrmMain::trkZoomChange(QObject*)
{
    const int p = trkZoom->value();
    pntMagnify->SetMagnification(2 * ((p + 1) / 2));
    trkZoom->setValue(pntMagnify->Magnification() - 1);
    lblZoom->setText("x" + QString::number(pntMagnify->Magnification()));
    FocusFirstChip();
}

void TfrmMain::trkPointChange(QObject*)
{
    pntMagnify->SetPointSize(2 * trkPoint->value() + 1);
    lblPoint->setText("Point " + QString::number(pntMagnify->PointSize()));
    FocusFirstChip();
}

void TfrmMain::chkHiLiteClick(QObject*)
{
    pntMagnify->SetHiLite(chkHiLite->isChecked());
    FocusFirstChip();
}

void TfrmMain::chkGridClick(QObject*)
{
    pntMagnify->SetGrid(chkGrid->isChecked());
    FocusFirstChip();
}

void TfrmMain::txtHiLiteClick(QObject*)
{
    QColorDialog* dialog = ColorDialog();
    dialog->setCurrentColor(ToQColor(pntMagnify->HiLiteColor()));
    if (dialog->exec() == QDialog::Accepted) pntMagnify->SetHiLiteColor(ToColor(dialog->selectedColor()));
    txtHiLite->SetColor(pntMagnify->HiLiteColor());
}

void TfrmMain::txtGridClick(QObject*)
{
    QColorDialog* dialog = ColorDialog();
    dialog->setCurrentColor(ToQColor(pntMagnify->GridColor()));
    if (dialog->exec() == QDialog::Accepted) pntMagnify->SetGridColor(ToColor(dialog->selectedColor()));
    txtGrid->SetColor(pntMagnify->GridColor());
}
