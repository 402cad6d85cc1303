#pragma once
// The texts that change with every new colour (the hex, decimal, component and HSV fields, the
// colour box with its caption, the CMYK values) drawn by one opaque widget lying over them, so a
// moving pointer repaints one widget, and only where a text changed. The widgets it covers stay
// in place for focus, accessibility and their object names; they never paint while covered.
// A field opens when the user works it (the keyboard, an edit): the read-out leaves its place
// free and the line edit shows itself until it closes again. The read-out hands the covered
// widgets the pointer, the wheel, context menus, tooltips and drops that reach it over them.
#include "Cover.h"
#include "GlyphCache.h"
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

class TEditBox;
class TStaticText;

// A label whose text the read-out draws; it keeps the text for it and repaints nothing itself.
class TValueLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString ShownText() const { return FShownText; }
    void SetShownText(const QString& Text);
    TCover* Cover = nullptr;

private:
    QString FShownText;
};

class TReadOut : public QWidget, public TCover {
    Q_OBJECT
public:
    // A child of Window, above all its other children.
    explicit TReadOut(QWidget* Window);
    ~TReadOut() override;

    void AddField(TEditBox* Field);
    void AddSwatch(TStaticText* Swatch);
    // Labels drawn as they draw themselves over the window's face, Values among them with the
    // texts they keep.
    void AddLabels(const QList<QLabel*>& Labels);

    // The covered widget under a point of the read-out, or null.
    QWidget* CoveredAt(QPoint At) const;
    void CoveredChanged(QWidget* Covered, const QRect& Area = QRect()) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    enum class TKind { Field, Swatch, Label };
    struct TCell {
        QPointer<QWidget> Widget;  // the window may delete it before the read-out
        TKind Kind;
        QRect Area;  // the visible part, in the read-out's coordinates; empty when not drawn
        QPoint Origin;
        // The glyphs of the widget's font, found again only when the font changes.
        const TGlyphCache* Glyphs = nullptr;
        QFont GlyphFont;
    };
    void Watch(QWidget* w);
    void Relayout();
    void PaintValue(QPainter& p, TCell& cell);
    void PaintField(QPainter& p, TCell& cell, const QRegion& region);
    // The labels' ground with the texts that never change, drawn once.
    const QPixmap& LabelFace();
    const TGlyphCache* GlyphsFor(TCell& cell, const QFont& font);
    bool Forward(QEvent* e);
    QPoint Into(const QWidget* Covered, QPoint At) const;

    QWidget* FWindow;
    std::vector<TCell> FCells;
    std::vector<std::pair<QPoint, QRect>> FPlaced;  // each cell's origin and area in the window's coordinates
    QRegion FShown;                   // the covered region, in the window's coordinates
    QWidget* FPressed = nullptr;      // the covered widget a button press went to
    std::vector<std::pair<QString, std::unique_ptr<TGlyphCache>>> FGlyphs;
    bool FRelayouting = false;
    QPixmap FLabelFace;
    QRect FLabelArea;  // what FLabelFace covers, in the read-out's coordinates
};
