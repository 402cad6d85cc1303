#pragma once
// The glyphs of the characters the read-outs show (digits, hex letters, the minus sign) in one
// font, laid out once; a text of them is then placed by adding advances, with the pair kerning the
// font applies, and drawn exactly where a text layout would draw it.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

class TGlyphCache {
public:
    explicit TGlyphCache(const QFont& Font);

    // The run of Text on a baseline at y 0 from x 0, and its natural width; false when Text holds
    // a character the cache does not know (the caller then draws the text itself).
    bool Layout(const QString& Text, QGlyphRun& Run, qreal& Width) const;
    // The baseline's distance below the top of a line of text, as a text layout places it.
    qreal Ascent() const { return FAscent; }

private:
    struct TGlyph {
        quint32 Index = 0;
        qreal Advance = 0;
    };
    QRawFont FRawFont;
    qreal FAscent = 0;
    QHash<QChar, TGlyph> FGlyphs;
    QHash<quint32, qreal> FKerning;  // (first << 16 | second) -> change of the first's advance
};
