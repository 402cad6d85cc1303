#pragma once
// Edit boxes and sunken statics as the classic two-pixel sunken panel, drawn from solid fills:
// several of them repaint on every tick, and both the default style's rounded, anti-aliased edit
// frame and the polylines of the stock panel go through the stroker, which cost far more.
#include <QProxyStyle>

class TSunkenStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TSunkenStyle(QObject* owner = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // The same pixels as qDrawWinPanel(p, r, pal, true, fill).
    static void DrawPanel(QPainter* p, const QRect& r, const QPalette& pal, const QBrush* fill);
};
