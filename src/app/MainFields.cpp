/*
 * Ties the colour text fields to the current chip: accepted text recolours the chip, then the
 * magnifier and the displays follow. Text that cannot be turned into a colour marks its field as
 * refused and leaves the chip alone. The copy and web-snap buttons work from the same fields.
 */
#include "ColorEntry.h"
#include "Main.h"
#include "Messages.h"
#include "WebSnap.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

namespace {

void CopyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

void TfrmMain::ConnectFields()
{
    txtRGB->OnChange = [this](QObject* s) { txtRGBChange(s); };
    txtDecRGB->OnChange = [this](QObject* s) { txtDecRGBChange(s); };
    // The component fields share one handler because a colour needs all three; Sender tells which
    // one changed.
    for (TEditBox* part : {txtDecR, txtDecG, txtDecB}) part->OnChange = [this](QObject* s) { txtDecPartialChange(s); };
}

void TfrmMain::EndFieldEdits()
{
    for (TEditBox* field : {txtRGB, txtDecRGB, txtDecR, txtDecG, txtDecB}) field->EndEdit();
}

void TfrmMain::txtRGBChange(QObject*)
{
    TColor c;
    const bool accepted = HexFieldToColor(txtRGB->CurrentText(), c);
    txtRGB->SetRefused(!accepted);
    if (!accepted) return;
    CurrentChip->SetColor(c);
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::txtDecRGBChange(QObject*)
{
    TColor c;
    const bool accepted = DecFieldToColor(txtDecRGB->CurrentText(), c);
    txtDecRGB->SetRefused(!accepted);
    if (!accepted) return;
    CurrentChip->SetColor(c);
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::txtDecPartialChange(QObject* Sender)
{
    TColor c;
    const bool accepted = PartialFieldsToColor(txtDecR->CurrentText(), txtDecG->CurrentText(), txtDecB->CurrentText(), c);
    // The three texts are judged together, but the mark goes on the field that sent the change.
    if (auto* typed = qobject_cast<TEditBox*>(Sender)) typed->SetRefused(!accepted);
    if (!accepted) return;
    CurrentChip->SetColor(c);
    SyncMagnifier();
    RefreshDisplays(true);
}

// Both copies take the field's normal form, never a text the user is still typing.
void TfrmMain::cmdCopyClick(QObject*)
{
    CopyText(HexClipboardText(txtRGB->ShownText(), cmdHash->isChecked()));
    FocusFirstChip();
}

void TfrmMain::cmdCopyDecClick(QObject*)
{
    CopyText(txtDecRGB->ShownText());
    FocusFirstChip();
}

void TfrmMain::cmdSnapClick(QObject*)
{
    const std::array<TEditBox*, 3> fields{txtDecR, txtDecG, txtDecB};
    std::array<QString, 3> texts{txtDecR->CurrentText(), txtDecG->CurrentText(), txtDecB->CurrentText()};
    const int failed = SnapComponentTexts(texts);
    // A negative result means all three texts were converted, otherwise it is the index that
    // failed. With 1, only the red field is rewritten and the message quotes the green text.
    const int snapped = failed < 0 ? 3 : failed;
    for (int i = 0; i < snapped; ++i) {
        fields[i]->EndEdit();
        fields[i]->SetShownText(texts[i]);
    }
    if (failed >= 0) {
        ShowMessage(this, QMessageBox::Warning, InvalidIntegerMessage(texts[failed]));
        return;
    }
    // Reached only when all three texts were converted, so toInt needs no check here.
    CurrentChip->SetColor(RGB(texts[0].toInt(), texts[1].toInt(), texts[2].toInt()));
    SyncMagnifier();
    RefreshDisplays(true);
    FocusFirstChip();
}

int TfrmMain::SnapToWebSafe(int v)
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::SnapToWebSafe(v);
}
