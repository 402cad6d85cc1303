#pragma once
#include <QImage>
#include <QSize>
#include <vector>

// The painter's nearest-neighbour stretch of an image into a target, with the target's device
// pixel ratio, from the logical size: every target pixel shows one source pixel, never a blend.
// Which one is learnt from the painter once for each pair of sizes; after that a new source of
// the same size stretches by copying pixels.
class TNearestStretch {
public:
    void Stretch(const QImage& source, QSize logical, QImage& target);
    // Learns the stretch of a source of that size into target; false when it is not one of rows
    // and columns, which Columns() and Rows() then do not describe.
    bool Learn(QSize source, QSize logical, const QImage& target);
    // The source column of each target column, the source row of each target row.
    const std::vector<int>& Columns() const { return FColumns; }
    const std::vector<int>& Rows() const { return FRows; }

private:
    QSize FSource, FTarget, FLogical;
    qreal FRatio = 0;
    std::vector<int> FColumns, FRows;  // empty when the painter's stretch is not one of rows and columns
};
