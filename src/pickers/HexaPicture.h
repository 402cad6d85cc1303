#pragma once
// The hexagon picker's picture as a pure function of its inputs, so it can be cached and tested.
#include "HexaGeometry.h"
#include <QImage>
#include <QRgb>

struct THexaPictureInput {
    int Width = 0;          // the control's width
    int ControlHeight = 0;  // the arrow is clamped to the control, not to the picture
    int SliderWidth = 12;
    THexaLayout Layout;
    const TCombArray* ColorCells = nullptr;
    const TCombArray* GrayCells = nullptr;
    int SelectionCode = 0;
    TSingle IntensityFactor = 1;
    QRgb Background = 0xFFF0F0F0;
    QRgb ArrowFill = 0xFFFFFFFF;
    QRgb ArrowOutline = 0xFFA0A0A0;
    qreal DevicePixelRatio = 1;  // the picture is drawn in device pixels, all geometry above being logical
};

// Height of the picture: the honeycomb's square plus the grey row.
int HexPictureHeight(const THexaLayout& layout);
// Grey level of bar row r (0 at the top) for a bar of h + 1 rows; between rows on high-DPI screens.
int HexBarLevel(int h, TExtended r);
// Top of the arrow's box; the tip is 5 pixels lower.
int HexArrowTop(const THexaLayout& layout, TSingle intensityFactor, int controlHeight);

QImage RenderHexaPicture(const THexaPictureInput& in);
// The picture in two steps, so a moving selection need not redraw every cell: the picture without
// a selection, then the selection's outlines on a copy of it; together the same pixels as the above.
QImage RenderHexaBase(const THexaPictureInput& in);
void MarkHexaSelection(QImage& img, const THexaPictureInput& in);
