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

} // namespace

bool HexFieldToColor(const QString& text, TColor& color)
{
    if (text.size() != 6) return false;
    // toInt would take a sign or spaces; only the six digits themselves count.
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    color = RGB(HexByte(text, 0), HexByte(text, 2), HexByte(text, 4));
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

QString HexClipboardText(const QString& fieldText, bool hash)
{
    return hash ? QStringLiteral("#") + fieldText : fieldText;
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
