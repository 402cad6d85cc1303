/*
 * Spells a colour as hex text, high digit first, so red 255, green 128, blue 0 gives FF8000.
 */
#include "HTMLColors.h"

QString ColorToHex(TColor color)
{
    static const char digits[] = "0123456789ABCDEF";
    char text[6];
    const int parts[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (int i = 0; i < 3; ++i) {
        text[2 * i] = digits[parts[i] >> 4];
        text[2 * i + 1] = digits[parts[i] & 0xF];
    }
    return QString::fromLatin1(text, 6);
}
