#pragma once
// The rules of the colour entry fields, apart from any widget: what each kind of field takes in,
// and how a typed text becomes a colour.
#include "ColorTypes.h"
#include <QString>
#include <array>

// The hex digits, the decimal colour word, one red/green/blue component, or a display-only value.
enum class TEntryKind { ekHex, ekDecimal, ekComponent, ekDisplay };

// The most characters the user may put into a field of the kind holding Text; a leading "#" in
// the hex field does not count.
int EntryLengthLimit(TEntryKind Kind, const QString& Text);

// What a field takes of Incoming when it replaces Removed characters of Text at At, whether typed,
// pasted or dropped: the first line only, no control or format characters, and no more than the
// length limit leaves room for.
QString EntryInsertion(TEntryKind Kind, const QString& Text, qsizetype At, qsizetype Removed, const QString& Incoming);

// Display-only fields always show the program's text; the others keep what the user types while
// they are being edited.
constexpr bool EntryKeepsTypedText(TEntryKind Kind) { return Kind != TEntryKind::ekDisplay; }

// Typed colour values: each returns false, leaving the colour alone, when the text is not accepted.
// Values outside the colour model (negative, above 0xFFFFFF, a component above 255) are not accepted.
// The hex field takes six digits, optionally after a "#".
bool HexFieldToColor(const QString& text, TColor& color);
bool DecFieldToColor(const QString& text, TColor& color);
bool PartialFieldsToColor(const QString& r, const QString& g, const QString& b, TColor& color);

// The text the hex copy puts on the clipboard, from the field's normal form.
QString HexClipboardText(const QString& normalText, bool hash);

// Snaps the red, green and blue field texts in place, stopping at the first that is not an integer;
// returns that field's index, or -1 when all three snapped.
int SnapComponentTexts(std::array<QString, 3>& texts);

QString InvalidIntegerMessage(const QString& text);
