/*
 * Checks the look of the main window in pixels: slider thumbs, texts against their boxes, caption
 * positions and the palette drop-down. Each test gets a freshly shown window, finds the real
 * widgets in it and compares sizes taken from the active style, from font metrics or from text
 * painted into an image. Nothing is compared with stored pictures, so a failure names the widget
 * or measure that is off.
 */
#include "FakePlatform.h"
#include "Main.h"
#include "ReadOut.h"
#include "PanelToggle.h"
#include "StaticText.h"
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QtTest>
#include <memory>

class tst_MainLook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stripTrackBarsHaveElevenPixelThumbsInsideTheBar_data();
    void stripTrackBarsHaveElevenPixelThumbsInsideTheBar();
    void draggingAStripThumbToTheEndReachesTheLastPosition_data();
    void draggingAStripThumbToTheEndReachesTheLastPosition();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
    void checkBoxTextsFitBesideTheirBoxes();
    void captionsAboveTheValuePanelsKeepTheirPlaceUncut();
    void paletteListDropsDownBelowWithTwentyItemsInItsFont();

private:
    QRect Thumb(QSlider* s) const;
    void Drag(QSlider* s, QPoint from, QPoint to);
    // Shared by all tests of the run, unlike the window, which is made anew for each. The window
    // holds its address, so it is declared first and destroyed last.
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
};

void tst_MainLook::init()
{
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Stopped again once the window is exposed, so no tick changes labels or sliders while they
    // are measured.
    w->timTintoral->stop();
}

void tst_MainLook::cleanup()
{
    w.reset();
}

// Asks the style where it puts the handle, in the slider's own coordinates. QSlider fills such an
// option in a protected method, so it is filled by hand here; initFrom sets only the state common
// to all widgets, and without the range and position the handle would be computed for the wrong
// place.
QRect tst_MainLook::Thumb(QSlider* s) const
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.tickPosition = s->tickPosition();
    opt.tickInterval = s->tickInterval();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    // This matches what QSlider sets for a horizontal slider in a left-to-right layout; a vertical
    // one needs the opposite value.
    opt.upsideDown = s->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

// Sends the events straight to the slider, so the real pointer plays no part. The press must land
// on the thumb for the moves to drag it. The release carries no buttons because that argument is
// the state after the event.
void tst_MainLook::Drag(QSlider* s, QPoint from, QPoint to)
{
    const auto send = [s](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, s->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(s, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void tst_MainLook::stripTrackBarsHaveElevenPixelThumbsInsideTheBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("trkPoint first") << "trkPoint" << false;
    QTest::newRow("trkPoint last") << "trkPoint" << true;
    QTest::newRow("trkZoom first") << "trkZoom" << false;
    QTest::newRow("trkZoom last") << "trkZoom" << true;
}

void tst_MainLook::stripTrackBarsHaveElevenPixelThumbsInsideTheBar()
{
    QFETCH(QString, name);
    QFETCH(bool, atEnd);
    auto* s = w->findChild<QSlider*>(name);
    QVERIFY(s);
    // Both ends are tried because that is where a thumb would stick out of the bar.
    s->setValue(atEnd ? s->maximum() : s->minimum());
    const QRect thumb = Thumb(s);
    QCOMPARE(thumb.height(), 11);
    QVERIFY2(thumb.width() < 11, qPrintable(QString::number(thumb.width())));
    QVERIFY2(s->rect().contains(thumb), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(thumb.x()).arg(thumb.y())
                                                       .arg(thumb.width()).arg(thumb.height())));
}

void tst_MainLook::draggingAStripThumbToTheEndReachesTheLastPosition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("sample size") << "trkPoint" << 2 << "Point 5";
    // The zoom label reads one more than the slider position, so the last position, 35, shows x36.
    QTest::newRow("zoom") << "trkZoom" << 35 << "x36";
}

void tst_MainLook::draggingAStripThumbToTheEndReachesTheLastPosition()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(QString, label);
    auto* s = w->findChild<QSlider*>(name);
    QVERIFY(s);
    s->setValue(s->minimum());
    const QPoint grip = Thumb(s).center();
    // The target is the last pixel column of the slider. The thumb's centre cannot get that far,
    // so the slider has to stop at its maximum and not short of it.
    Drag(s, grip, QPoint(s->width() - 1, grip.y()));
    QCOMPARE(s->value(), position);
    QCOMPARE((name == "trkPoint" ? w->lblPoint : w->lblZoom)->text(), label);
}

void tst_MainLook::textsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The texts are given here rather than read from the labels, so each box is tested with
    // contents it does not show at the moment.
    QTest::newRow("sample size 1") << "lblPoint" << "Point 1";
    QTest::newRow("sample size 5") << "lblPoint" << "Point 5";
    QTest::newRow("zoom x10") << "lblZoom" << "x10";
    QTest::newRow("zoom x36") << "lblZoom" << "x36";
    QTest::newRow("cyan 100") << "lblCyan" << "100";
    QTest::newRow("hint active") << "lblCtrlH" << "Use Ctrl+G to grab a Color, keys F1, F2.. select color chips";
    QTest::newRow("hint inactive") << "lblCtrlH" << "Select the Tintoral window to start grabbing colors";
}

// Measures the ink and not the advance width, since letters can paint outside the space the font
// metrics report. The text is painted into an image 40 pixels wider than the label: 10 spare
// columns on the left and 30 on the right, so that overflow is seen and not clipped.
void tst_MainLook::textsFitTheirBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* l = w->findChild<QLabel*>(name);
    QVERIFY(l);
    // The columns the text really paints, drawn from where the label starts it.
    const int pad = 10;  // room for ink left of the box
    QImage image(l->width() + 40, l->height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(l->font());
        p.setPen(Qt::black);
        p.drawText(QRect(pad + l->contentsRect().left(), 0, image.width(), image.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Columns are stored in label coordinates: ink in image column 12 counts as 2, and ink in
    // column 8 as -2, left of the box. The grey limit of 200 leaves out the faintest edge pixels
    // of smoothed letters.
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 200) { first = qMin(first, x - pad); last = qMax(last, x - pad); }
    const int width = last - first + 1;
    QVERIFY2(width <= l->width(), qPrintable(QStringLiteral("%1 inks %2 of %3").arg(text).arg(width).arg(l->width())));
    // The painting above starts at the left edge, so the exact columns mean something only for
    // left-aligned labels. For the others the width alone is checked.
    if (l->alignment() & Qt::AlignLeft)
        QVERIFY2(first >= 0 && last < l->width(), qPrintable(QStringLiteral("%1 inks %2..%3").arg(text).arg(first).arg(last)));

    // Each panel's caption ends before the toggle that follows it.
    for (TGroupPanel* box : {w->grpPalettes, w->grpChips, w->grpColor, w->grpMixer, w->grpMagnify})
        QVERIFY2(8 + QFontMetrics(box->font()).horizontalAdvance(box->title()) <= 56, qPrintable(box->objectName()));
}

void tst_MainLook::checkBoxTextsFitBesideTheirBoxes()
{
    for (QCheckBox* c : {w->chkHiLite, w->chkGrid}) {
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = c->text();
        const QRect contents = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
        const QRect box = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, c);
        QString shown = c->text();
        // The ampersand marks the shortcut letter and is not drawn, so it must not count towards
        // the width.
        shown.remove('&');
        QVERIFY2(QFontMetrics(c->font()).horizontalAdvance(shown) <= contents.width(), qPrintable(c->objectName()));
        // The box lines up with the 13-pixel swatch beside it.
        QCOMPARE(box.size(), QSize(13, 13));
        // Both heights are compared within panMagnifyTop, which has to be an ancestor of the check
        // box for mapTo to work.
        QCOMPARE(c->mapTo(w->panMagnifyTop, box.topLeft()).y(), w->txtHiLite->y());
    }
}

void tst_MainLook::captionsAboveTheValuePanelsKeepTheirPlaceUncut()
{
    // The point is the caption's offset from the panel's top left corner: {12, -3} means 12 pixels
    // to the right and 3 above the panel's top edge.
    struct Caption { const char* name; QWidget* panel; QPoint at; };
    const Caption captions[] = {
        {"lblHueTitle", w->panColorValues, {7, -3}}, {"lblBlueTitle", w->panColorValues, {160, -3}},
        {"lblCTitle", w->panCMYK, {0, -3}}, {"lblCyan", w->panCMYK, {12, -3}}, {"lblCPercent", w->panCMYK, {30, -3}},
        {"lblBTitle", w->panCMYK, {0, 45}},
    };
    for (const Caption& c : captions) {
        auto* l = w->findChild<QLabel*>(c.name);
        QVERIFY2(l, c.name);
        // A panel's pos() is relative to its parent, so this comparison holds only while the
        // panels sit directly in grpMixer.
        QCOMPARE(l->mapTo(w->grpMixer, QPoint()), c.panel->pos() + c.at);
        // Neither the tops of the letters nor their baseline fall outside what the parent shows.
        QVERIFY2(l->y() >= 0 && l->y() + QFontMetrics(l->font()).ascent() <= l->parentWidget()->height(), c.name);
    }
}

void tst_MainLook::paletteListDropsDownBelowWithTwentyItemsInItsFont()
{
    QStyleOptionComboBox opt;
    opt.initFrom(w->cboPalettes);
    // A style that answers yes here lays the list over the box, with the current item on top of
    // it, instead of dropping it down below. The option is passed because styles may decide by the
    // state of the box.
    QVERIFY(!w->cboPalettes->style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, w->cboPalettes));
    QCOMPARE(w->cboPalettes->maxVisibleItems(), 20);
    // The list is a widget with a font of its own, so it is checked apart from the box.
    // pixelSize() gives -1 for a font set in points, so this also requires a size set in pixels.
    QCOMPARE(w->cboPalettes->view()->font().pixelSize(), 9);
    QCOMPARE(w->cboPalettes->view()->font().family(), w->cboPalettes->font().family());
}

QTEST_MAIN(tst_MainLook)
#include "tst_MainLook.moc"
