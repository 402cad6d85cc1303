/*
 * Reads the whole text in one pass from left to right, so a trailing space or any other stray
 * character makes it fail. The caller's value is written only on success.
 */
#include "IntegerSyntax.h"
#include <cstdint>

namespace {

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9') d = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f') d = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F') d = u - u'A' + 10;
    return d;
}

} // namespace

bool TryStrToInt(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }

    // A sign or prefix with no digit after it, such as "-" or "0x", ends here.
    if (i >= n) return false;
    // Magnitudes are checked against 2^31 so that only the most negative value may reach it.
    const std::int64_t limit = negative ? std::int64_t(2147483648LL) : std::int64_t(2147483647LL);
    std::int64_t acc = 0;
    for (; i < n; ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0) return false;
        acc = acc * base + d;
        // Tested after each digit, so acc stays far below the 64-bit range however long the text
        // is. 2147483648 fails at its last digit, while -2147483648 passes.
        if (acc > limit) return false;
    }
    value = static_cast<int>(negative ? -acc : acc);
    return true;
}
