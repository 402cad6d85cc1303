#include "ColorEntry.h"
#include "IntegerSyntax.h"
#include "WebSnap.h"
#include <algorithm>

namespace {

int HexByte(const QString& text, qsizetype at) { return text.mid(at, 2).toInt(nullptr, 16); }

bool TryComponent(const QString& text, int& v)
{
    return !text.isEmpty() && TryStrToInt(text, v) && v >= 0 && v < 256;
}

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029: return true;
    default: return false;
    }
}

// No field takes more than this, so a huge clipboard is read no further.
constexpr qsizetype LongestEntry = 8;

// Up to the first line break, without the characters a field cannot show (controls, bidi overrides).
QString FirstLineShown(const QString& text)
{
    QString shown;
    for (QChar c : text) {
        if (IsLineBreak(c) || shown.size() > LongestEntry) break;
        if (c.isPrint()) shown.append(c);
    }
    return shown;
}

} // namespace

int EntryLengthLimit(TEntryKind Kind, const QString& Text)
{
    switch (Kind) {
    case TEntryKind::ekHex: return Text.startsWith(u'#') ? 7 : 6;
    case TEntryKind::ekDecimal: return 8;
    case TEntryKind::ekComponent:
    case TEntryKind::ekDisplay: return 3;
    }
    return 0;
}

QString EntryInsertion(TEntryKind Kind, const QString& Text, qsizetype At, qsizetype Removed, const QString& Incoming)
{
    At = std::clamp<qsizetype>(At, 0, Text.size());
    Removed = std::clamp<qsizetype>(Removed, 0, Text.size() - At);
    const QString shown = FirstLineShown(Incoming);
    const QString result = Text.left(At) + shown + Text.mid(At + Removed);
    const qsizetype over = result.size() - EntryLengthLimit(Kind, result);
    return over <= 0 ? shown : shown.left(std::max<qsizetype>(0, shown.size() - over));
}

bool HexFieldToColor(const QString& text, TColor& color)
{
    // The program's own copy form carries a "#"; it is taken back as typed.
    const QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    if (digits.size() != 6) return false;
    // toInt would take a sign or spaces; only the six digits themselves count.
    for (QChar c : digits)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    color = RGB(HexByte(digits, 0), HexByte(digits, 2), HexByte(digits, 4));
    return true;
}

bool DecFieldToColor(const QString& text, TColor& color)
{
    int v;
    if (text.isEmpty() || !TryStrToInt(text, v) || v < 0 || v > 0xFFFFFF) return false;
    color = TColor(v);
    return true;
}

bool PartialFieldsToColor(const QString& r, const QString& g, const QString& b, TColor& color)
{
    int rv, gv, bv;
    if (!TryComponent(r, rv) || !TryComponent(g, gv) || !TryComponent(b, bv)) return false;
    color = RGB(rv, gv, bv);
    return true;
}

QString HexClipboardText(const QString& normalText, bool hash)
{
    return hash ? QStringLiteral("#") + normalText : normalText;
}

int SnapComponentTexts(std::array<QString, 3>& texts)
{
    for (int i = 0; i < 3; ++i) {
        int v;
        if (!TryStrToInt(texts[i], v)) return i;
        // Hand-typed values outside 0..255 would snap out of the colour model.
        texts[i] = QString::number(std::clamp(SnapToWebSafe(v), 0, 255));
    }
    return -1;
}

QString InvalidIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}
