#pragma once
// The captioned panels of the main window and their collapse toggles.
#include "Events.h"
#include <QGroupBox>
#include <QPixmap>
#include <QVector>
#include <QWidget>

// Two 9x9 glyphs: 0 = triangle down (panel collapsed), 1 = triangle up (panel open).
class TToggleImageList {
public:
    TToggleImageList();
    int Count() const { return int(Glyphs.size()); }
    const QPixmap& Glyph(int index) const { return Glyphs.at(index); }
    static QImage DrawGlyph(int index);

private:
    QVector<QPixmap> Glyphs;
};

class TToggleImage : public QWidget {
    Q_OBJECT
public:
    TToggleImage(const TToggleImageList* images, QWidget* parent = nullptr);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);

    int Tag = 0;  // 1 = its panel is collapsed
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const TToggleImageList* Images;
    int FImageIndex = 1;
};

// A group box drawn with an etched frame and its caption at the left of the top edge.
class TGroupPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupPanel(const QString& caption, QWidget* parent = nullptr);
    // The area below the caption that docked children share.
    QRect DockRect() const;

    int Tag = 0;  // the height the panel had when it was last collapsed

protected:
    void paintEvent(QPaintEvent* event) override;
};
