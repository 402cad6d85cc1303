#include "GlyphCache.h"
#include <QTextLayout>

namespace {
const QString kAlphabet = QStringLiteral("0123456789ABCDEF-");

// One line of text as the widgets lay it out.
QList<QGlyphRun> LaidOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}
}  // namespace

TGlyphCache::TGlyphCache(const QFont& Font)
{
    for (const QChar c : kAlphabet) {
        const QList<QGlyphRun> runs = LaidOut(QString(c), Font);
        if (runs.size() != 1 || runs.first().glyphIndexes().size() != 1) continue;
        const QGlyphRun& run = runs.first();
        if (!FRawFont.isValid()) FRawFont = run.rawFont();
        if (run.rawFont() != FRawFont) continue;  // a fallback face: left to the caller
        QTextLayout one(QString(c), Font);
        one.beginLayout();
        QTextLine line = one.createLine();
        one.endLayout();
        FGlyphs.insert(c, {run.glyphIndexes().first(), line.naturalTextWidth()});
        FAscent = line.ascent();
    }
    // A pair laid out together that lands elsewhere than its advances say is kerned.
    for (auto a = FGlyphs.cbegin(); a != FGlyphs.cend(); ++a)
        for (auto b = FGlyphs.cbegin(); b != FGlyphs.cend(); ++b) {
            const QList<QGlyphRun> runs = LaidOut(QString(a.key()) + b.key(), Font);
            if (runs.size() != 1 || runs.first().positions().size() != 2) continue;
            const qreal kern = runs.first().positions().at(1).x() - runs.first().positions().at(0).x() - a->Advance;
            if (kern != 0) FKerning.insert(quint32(a.key().unicode()) << 16 | b.key().unicode(), kern);
        }
}

bool TGlyphCache::Layout(const QString& Text, QGlyphRun& Run, qreal& Width) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(Text.size());
    positions.reserve(Text.size());
    qreal x = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const auto it = FGlyphs.constFind(Text.at(i));
        if (it == FGlyphs.cend()) return false;
        indexes.append(it->Index);
        positions.append(QPointF(x, 0));
        x += it->Advance;
        if (i + 1 < Text.size() && !FKerning.isEmpty())
            x += FKerning.value(quint32(Text.at(i).unicode()) << 16 | Text.at(i + 1).unicode(), 0);
    }
    Run = QGlyphRun();
    Run.setRawFont(FRawFont);
    Run.setGlyphIndexes(indexes);
    Run.setPositions(positions);
    Width = x;
    return true;
}
