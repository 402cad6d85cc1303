#include "GlyphCache.h"
#include <QTextLayout>
#include <functional>
#include <vector>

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
    // One text in which every ordered pair of the characters stands once (a de Bruijn sequence):
    // where a pair lands elsewhere than the first one's advance says, the font kerns it.
    const QString known = [this] {
        QString k;
        for (const QChar c : kAlphabet)
            if (FGlyphs.contains(c)) k += c;
        return k;
    }();
    const int n = int(known.size());
    if (n == 0) return;
    QString pairs;
    std::vector<int> a(2 * std::size_t(n), 0);
    std::function<void(int, int)> walk = [&](int t, int p) {
        if (t > 2) {
            if (2 % p == 0)
                for (int j = 1; j <= p; ++j) pairs += known.at(a[std::size_t(j)]);
            return;
        }
        a[std::size_t(t)] = a[std::size_t(t - p)];
        walk(t + 1, p);
        for (int j = a[std::size_t(t - p)] + 1; j < n; ++j) {
            a[std::size_t(t)] = j;
            walk(t + 1, t);
        }
    };
    walk(1, 1);
    pairs += pairs.at(0);  // the pair that wraps round
    const QList<QGlyphRun> runs = LaidOut(pairs, Font);
    if (runs.size() != 1 || runs.first().positions().size() != pairs.size()) {
        FGlyphs.clear();  // laid out in pieces: the cache cannot tell where its glyphs go
        return;
    }
    const QList<QPointF> at = runs.first().positions();
    for (qsizetype i = 0; i + 1 < pairs.size(); ++i) {
        const qreal kern = at[i + 1].x() - at[i].x() - FGlyphs.value(pairs.at(i)).Advance;
        if (kern != 0) FKerning.insert(quint32(pairs.at(i).unicode()) << 16 | pairs.at(i + 1).unicode(), kern);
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
