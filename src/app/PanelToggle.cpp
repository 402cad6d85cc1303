/*
 * Draws the small round arrow button that toggles a panel, and the framed group box around a
 * panel's content. TToggleImageList turns the character art into two pixmaps once, and each
 * TToggleImage paints the one its index selects and reports clicks through OnClick. TGroupPanel
 * paints its own frame and caption, and DockRect gives the area left inside for content.
 */
#include "PanelToggle.h"
#include <QMouseEvent>
#include <QPainter>

namespace {
// '#' button face, 'o' its rim, '^' the light triangle.
const char* const GlyphDown[9] = {
    "..ooooo..",
    ".o#####o.",
    "o#######o",
    "o#^^^^^#o",
    "o##^^^##o",
    "o###^###o",
    "o#######o",
    ".o#####o.",
    "..ooooo..",
};
// Both glyphs need nine rows of nine characters, since DrawGlyph reads exactly that many.
const char* const GlyphUp[9] = {
    "..ooooo..",
    ".o#####o.",
    "o#######o",
    "o###^###o",
    "o##^^^##o",
    "o#^^^^^#o",
    "o#######o",
    ".o#####o.",
    "..ooooo..",
};
}

QImage TToggleImageList::DrawGlyph(int index)
{
    // Index 0 is the down arrow; any other value gives the up arrow.
    const char* const* art = index == 0 ? GlyphDown : GlyphUp;
    QImage image(9, 9, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the '.' cells are never written below, so the
    // clearing is what makes the corners transparent.
    image.fill(Qt::transparent);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            switch (art[y][x]) {
            case 'o': image.setPixel(x, y, 0xFF000050u); break;
            case '#': image.setPixel(x, y, 0xFF1030A0u); break;
            case '^': image.setPixel(x, y, 0xFFF0F0FFu); break;
            default: break;
            }
        }
    return image;
}

TToggleImageList::TToggleImageList()
{
    // The order of appending fixes the indexes: 0 is down, 1 is up. Pixmaps need a running
    // QGuiApplication, so the list cannot be built before it.
    Glyphs.append(QPixmap::fromImage(DrawGlyph(0)));
    Glyphs.append(QPixmap::fromImage(DrawGlyph(1)));
}

// The pointer is kept and read at each paint, so the list must outlive the widget.
TToggleImage::TToggleImage(const TToggleImageList* images, QWidget* parent)
    : QWidget(parent)
    , Images(images)
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(9, 9);
}

void TToggleImage::SetImageIndex(int index)
{
    if (index == FImageIndex) return;
    FImageIndex = index;
    update();
}

void TToggleImage::paintEvent(QPaintEvent*)
{
    // No list or an index outside it paints nothing, leaving the button invisible.
    if (!Images || FImageIndex < 0 || FImageIndex >= Images->Count()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, Images->Glyph(FImageIndex));
}

void TToggleImage::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it; the
    // bounds check lets the user drag away to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        OnClick(this);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

TGroupPanel::TGroupPanel(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
}

QRect TGroupPanel::DockRect() const
{
    // A panel of 200 by 100 gives 198 by 83 at (1, 15), inside the frame and below the caption.
    // One too small gives zero, not a negative size.
    return QRect(1, 15, qMax(0, width() - 2), qMax(0, height() - 17));
}

void TGroupPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const int top = 6;
    // A one-pixel pen draws a rectangle one pixel larger than its size. At width 200 the dark
    // outline spans 0 to 198 and the light one, shifted by one, ends at 199, the last column.
    const QRect frame(0, top, width() - 2, height() - top - 2);
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());

    const QFontMetrics fm(font());
    const QRect caption(8, 0, fm.horizontalAdvance(title()), fm.height());
    // Children repaint through the panel many times a second; the caption is drawn only when it is in the way.
    if (!event->region().intersects(caption.adjusted(-fm.height(), 0, fm.height(), fm.height()))) return;
    painter.setFont(font());
    // Blanks the frame's top line behind the text, so this must come after the frame is drawn.
    painter.fillRect(caption, pal.color(QPalette::Window));
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title());
}
