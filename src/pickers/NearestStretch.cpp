#include "NearestStretch.h"
#include <QPainter>

namespace {
// The image drawn over all of target's logical size, each pixel from one source pixel.
void PainterStretch(const QImage& source, QSize logical, QImage& target)
{
    QPainter stretch(&target);
    stretch.setRenderHint(QPainter::SmoothPixmapTransform, false);
    stretch.drawImage(QRect(QPoint(0, 0), logical), source);
}
}  // namespace

bool TNearestStretch::Learn(QSize source, QSize logical, const QImage& target)
{
    if (source == FSource && target.size() == FTarget && logical == FLogical && target.devicePixelRatio() == FRatio)
        return !FRows.empty();
    FSource = source;
    FTarget = target.size();
    FLogical = logical;
    FRatio = target.devicePixelRatio();
    FColumns.clear();
    FRows.clear();
    // Which source pixel the painter puts where: an image of the source's size whose every pixel
    // holds its own position, stretched as the painter stretches. 12 bits each, 0xFFFFFF unused.
    constexpr int kLimit = (1 << 12) - 1;
    if (FSource.isEmpty() || FTarget.isEmpty() || FSource.width() >= kLimit || FSource.height() >= kLimit) return false;
    QImage index(FSource, QImage::Format_RGB32);
    for (int y = 0; y < FSource.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(index.scanLine(y));
        for (int x = 0; x < FSource.width(); ++x) line[x] = 0xFF000000u | quint32(x) << 12 | quint32(y);
    }
    QImage where(FTarget, QImage::Format_RGB32);
    where.setDevicePixelRatio(FRatio);
    where.fill(0xFFFFFFFFu);
    PainterStretch(index, logical, where);
    // A nearest-neighbour stretch by scale alone takes each target row from one source row and
    // each target column from one source column.
    std::vector<int> columns(FTarget.width()), rows(FTarget.height());
    for (int y = 0; y < FTarget.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(where.constScanLine(y));
        for (int x = 0; x < FTarget.width(); ++x) {
            const quint32 p = line[x] & 0xFFFFFFu;
            const int sx = int(p >> 12), sy = int(p & 0xFFFu);
            if (p == 0xFFFFFFu || sx >= FSource.width() || sy >= FSource.height()) return false;
            if (y == 0) columns[x] = sx;
            else if (columns[x] != sx) return false;
            if (x == 0) rows[y] = sy;
            else if (rows[y] != sy) return false;
        }
    }
    FColumns = std::move(columns);
    FRows = std::move(rows);
    return true;
}

void TNearestStretch::Stretch(const QImage& source, QSize logical, QImage& target)
{
    const QImage from = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (!Learn(from.size(), logical, target)) {
        PainterStretch(from, logical, target);
        return;
    }
    for (int y = 0; y < FTarget.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(from.constScanLine(FRows[y]));
        auto* out = reinterpret_cast<quint32*>(target.scanLine(y));
        for (int x = 0; x < FTarget.width(); ++x) out[x] = in[FColumns[x]];
    }
}
