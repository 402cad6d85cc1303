#pragma once
// A static text with its own background and text colour, a border kind and the window's Tag:
// serves as chip, colour box, swatch, hint label and status bar. It paints its colours itself, so
// a new colour costs a repaint and no palette change.
#include "ColorTypes.h"
#include "Cover.h"
#include "Events.h"
#include <QLabel>
#include <QTextDocument>
#include <memory>

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public QLabel {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle value);
    // The caption as set; carriage returns are dropped only for display.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);

    int Tag = 0;
    TNotifyEvent OnClick;
    // The read-out drawing this text over it; null: it paints itself.
    TCover* Cover = nullptr;
    // Draws the text as its own paint does; Frame false: only inside a frame drawn before.
    void PaintShown(QPainter& Painter, bool Frame = true) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Changed();
    TColor FColor = 0x00FFFFFF;
    TColor FFontColor = 0x00000000;
    bool FColorSet = false;
    TStaticBorderStyle FBorderStyle = TStaticBorderStyle::sbsNone;
    QString FCaption;
    mutable std::unique_ptr<QTextDocument> FDocument;  // the laid-out caption of a focusable text
};
