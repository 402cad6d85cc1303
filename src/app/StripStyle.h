#pragma once
// The magnifier strip's controls are only 16 pixels high: track bars with an 11-pixel pointed thumb
// over a sunken channel, and check boxes with a 13-pixel box whose text fits the narrow width.
#include <QProxyStyle>

class TStripStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TStripStyle(QObject* owner = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    static constexpr int ThumbLength = 11;  // across the channel
    static constexpr int ThumbWidth = 7;    // along it
    static constexpr int ChannelInset = 2;  // free pixels at either end
};
