#include "ColorEntry.h"
#include "Main.h"
#include "WebSnap.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

namespace {

void CopyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

void TfrmMain::txtRGBKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    TColor c;
    if (!HexFieldToColor(txtRGB->text(), c)) return;
    CurrentChip->SetColor(c);
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::txtDecRGBKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    TColor c;
    if (!DecFieldToColor(txtDecRGB->text(), c)) return;
    CurrentChip->SetColor(c);
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::txtDecPartialKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    TColor c;
    if (!PartialFieldsToColor(txtDecR->text(), txtDecG->text(), txtDecB->text(), c)) return;
    CurrentChip->SetColor(c);
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::cmdCopyClick(QObject*)
{
    // The field's length limit would cut a "#" form short, so the text goes to the clipboard directly.
    const QString t = txtRGB->text();
    CopyText(HexClipboardText(t, cmdHash->isChecked()));
    txtRGB->setText(t);
    FocusFirstChip();
}

void TfrmMain::cmdCopyDecClick(QObject*)
{
    CopyText(txtDecRGB->text());
    FocusFirstChip();
}

void TfrmMain::cmdSnapClick(QObject*)
{
    const std::array<QLineEdit*, 3> fields{txtDecR, txtDecG, txtDecB};
    std::array<QString, 3> texts{txtDecR->text(), txtDecG->text(), txtDecB->text()};
    const int failed = SnapComponentTexts(texts);
    const int snapped = failed < 0 ? 3 : failed;
    for (int i = 0; i < snapped; ++i) fields[i]->setText(texts[i]);
    if (failed >= 0) {
        QMessageBox::warning(this, QApplication::applicationName(), InvalidIntegerMessage(texts[failed]));
        return;
    }
    CurrentChip->SetColor(RGB(texts[0].toInt(), texts[1].toInt(), texts[2].toInt()));
    SyncMagnifier();
    RefreshDisplays(true);
    FocusFirstChip();
}

int TfrmMain::SnapToWebSafe(int v)
{
    return ::SnapToWebSafe(v);
}
