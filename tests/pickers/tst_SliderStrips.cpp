// How slider strips are drawn: the learnt nearest-neighbour stretch, strips built from the
// positions they show, and the slider panel that repaints its sliders as one block.
#include "HColorPicker.h"
#include "LColorPicker.h"
#include "SColorPicker.h"
#include "SliderGroup.h"
#include "TestHelpers.h"
#include "VColorPicker.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QtTest>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(TTrackBarLayout)
Q_DECLARE_METATYPE(TSliderPlacement)

namespace {
QImage PainterStretch(const QImage& source, QSize logical, QSize device, qreal ratio)
{
    QImage target(device, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(0xFF102030u);
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(QPoint(0, 0), logical), source);
    return target;
}

// A slider of each kind behind one face, so the table can name it.
struct TSlider {
    std::unique_ptr<TComponentSlider> widget;
    std::function<const QImage&()> gradient;
    std::function<void(int)> setFixed;  // one of the components the gradient depends on
};

TSlider Make(const QString& kind)
{
    TSlider s;
    if (kind == "hue") {
        auto* h = new THColorPicker;
        s.gradient = [h]() -> const QImage& { return h->Gradient(); };
        s.setFixed = [h](int v) { h->SetSaturation(v); };
        s.widget.reset(h);
    } else if (kind == "saturation") {
        auto* w = new TSColorPicker;
        s.gradient = [w]() -> const QImage& { return w->Gradient(); };
        s.setFixed = [w](int v) { w->SetHue(v); };
        s.widget.reset(w);
    } else if (kind == "value") {
        auto* w = new TVColorPicker;
        s.gradient = [w]() -> const QImage& { return w->Gradient(); };
        s.setFixed = [w](int v) { w->SetSaturation(v); };
        s.widget.reset(w);
    } else {
        auto* w = new TLColorPicker;
        s.gradient = [w]() -> const QImage& { return w->Gradient(); };
        s.setFixed = [w](int v) { w->SetHue(v % 240); };
        s.widget.reset(w);
    }
    return s;
}

// Paint regions a widget was asked to paint.
class TPaintLog : public QObject {
public:
    QList<QRegion> regions;
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
}  // namespace

class tst_SliderStrips : public QObject {
    Q_OBJECT
private slots:
    void learntStretchIsThePaintersOwn_data();
    void learntStretchIsThePaintersOwn();
    void stripShowsTheStretchedGradient_data();
    void stripShowsTheStretchedGradient();
    void arrowsMovedAlongTheAxisLookFreshlyDrawn_data();
    void arrowsMovedAlongTheAxisLookFreshlyDrawn();
    void panelRepaintsItsSlidersAsOneBlock();
    void sliderOnAPanelReportsPressAfterPaint();
};

void tst_SliderStrips::learntStretchIsThePaintersOwn_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");
    // The mixer's strips, the composites' sliders, growing and shrinking, and scaled screens.
    QTest::newRow("hue column into the mixer") << QSize(12, 360) << QSize(15, 127) << 1.0;
    QTest::newRow("value column into the mixer") << QSize(12, 255) << QSize(15, 127) << 1.0;
    QTest::newRow("luminance column grown") << QSize(12, 240) << QSize(11, 400) << 1.0;
    QTest::newRow("horizontal hue") << QSize(360, 12) << QSize(251, 11) << 1.0;
    QTest::newRow("one row") << QSize(12, 255) << QSize(15, 1) << 1.0;
    QTest::newRow("at 1.25") << QSize(12, 360) << QSize(15, 127) << 1.25;
    QTest::newRow("at 1.5") << QSize(12, 255) << QSize(15, 127) << 1.5;
    QTest::newRow("at 2") << QSize(360, 12) << QSize(251, 11) << 2.0;
    QTest::newRow("at 1.75 grown") << QSize(12, 240) << QSize(11, 301) << 1.75;
}

void tst_SliderStrips::learntStretchIsThePaintersOwn()
{
    QFETCH(QSize, source);
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);
    const QSize device = (QSizeF(logical) * ratio).toSize();
    TNearestStretch stretch;
    // Two different images through one learnt stretch: the second copies by the table alone.
    for (quint32 seed : {1u, 77u}) {
        QImage image(source, QImage::Format_RGB32);
        quint32 r = seed;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                r = r * 1664525u + 1013904223u;
                image.setPixel(x, y, 0xFF000000u | (r >> 8));
            }
        QImage target(device, QImage::Format_RGB32);
        target.setDevicePixelRatio(ratio);
        target.fill(0xFF102030u);
        stretch.Stretch(image, logical, target);
        QCOMPARE(target, PainterStretch(image, logical, device, ratio));
        // These are all stretches of rows and columns, copied by the table rather than painted.
        QVERIFY(stretch.Learn(source, logical, target));
        QCOMPARE(int(stretch.Rows().size()), device.height());
    }
}

void tst_SliderStrips::stripShowsTheStretchedGradient_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<TTrackBarLayout>("layout");
    QTest::addColumn<QSize>("size");
    using L = TTrackBarLayout;
    QTest::newRow("hue, the mixer's") << "hue" << L::lyVertical << QSize(26, 143);
    QTest::newRow("saturation, the mixer's") << "saturation" << L::lyVertical << QSize(26, 143);
    QTest::newRow("value, the mixer's") << "value" << L::lyVertical << QSize(26, 143);
    QTest::newRow("luminance, the plane's") << "luminance" << L::lyVertical << QSize(22, 143);
    QTest::newRow("hue, horizontal") << "hue" << L::lyHorizontal << QSize(267, 22);
    QTest::newRow("value, long and odd") << "value" << L::lyVertical << QSize(22, 401);
    QTest::newRow("luminance, horizontal, short") << "luminance" << L::lyHorizontal << QSize(53, 22);
}

void tst_SliderStrips::stripShowsTheStretchedGradient()
{
    QFETCH(QString, kind);
    QFETCH(TTrackBarLayout, layout);
    QFETCH(QSize, size);
    THSLRangeGuard ranges(360, 255, 255);
    TSlider s = Make(kind);
    s.widget->SetLayout(layout);
    s.widget->resize(size);
    // A new fixed component gives a new gradient: the strip must follow, never keep the last.
    for (int fixed : {200, 37, 200}) {
        s.setFixed(fixed);
        const QImage shown = s.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect strip = s.widget->StripRectangle();
        QCOMPARE(shown.copy(strip), PainterStretch(s.gradient(), strip.size(), strip.size(), 1.0));
    }
}

void tst_SliderStrips::arrowsMovedAlongTheAxisLookFreshlyDrawn_data()
{
    QTest::addColumn<TTrackBarLayout>("layout");
    QTest::addColumn<bool>("newStyle");
    QTest::addColumn<TSliderPlacement>("placement");
    QTest::addColumn<QSize>("size");
    using L = TTrackBarLayout;
    using P = TSliderPlacement;
    QTest::newRow("the mixer's") << L::lyVertical << true << P::spAfter << QSize(26, 143);
    QTest::newRow("vertical triangles both sides") << L::lyVertical << false << P::spBoth << QSize(32, 143);
    QTest::newRow("horizontal triangles") << L::lyHorizontal << false << P::spAfter << QSize(267, 22);
    QTest::newRow("horizontal new, before") << L::lyHorizontal << true << P::spBefore << QSize(120, 22);
}

void tst_SliderStrips::arrowsMovedAlongTheAxisLookFreshlyDrawn()
{
    QFETCH(TTrackBarLayout, layout);
    QFETCH(bool, newStyle);
    QFETCH(TSliderPlacement, placement);
    QFETCH(QSize, size);
    const auto setUp = [&](THColorPicker& s) {
        s.SetLayout(layout);
        s.SetNewArrowStyle(newStyle);
        s.SetArrowPlacement(placement);
        s.resize(size);
    };
    THColorPicker moved;
    setUp(moved);
    moved.grab();
    // Every arrow position, the held ends included, against a slider that draws it for the first time.
    for (int hue = 0; hue <= 360; hue += 3) {
        moved.SetHue(hue);
        THColorPicker fresh;
        setUp(fresh);
        fresh.SetHue(hue);
        QVERIFY2(moved.grab().toImage() == fresh.grab().toImage(), qPrintable(QString("hue %1").arg(hue)));
    }
    // Shown, a change repaints only the strip and the arrows, where they were and where they go;
    // the screen then holds what a whole paint gives, also after the arrows change sides.
    THColorPicker shown;
    setUp(shown);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const auto onScreen = [&] { return shown.screen()->grabWindow(shown.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
    const auto whole = [&] { return shown.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (int hue : {0, 360, 17, 359, 1, 180, -1}) {
        if (hue < 0)
            shown.SetArrowPlacement(placement == TSliderPlacement::spBoth ? TSliderPlacement::spAfter : TSliderPlacement::spBoth);
        else
            shown.SetHue(hue);
        QCoreApplication::processEvents();
        QTRY_VERIFY2(onScreen() == whole(), qPrintable(QString("hue %1").arg(hue)));
    }
}

void tst_SliderStrips::panelRepaintsItsSlidersAsOneBlock()
{
    TSliderGroup panel;
    panel.resize(200, 180);
    auto* hue = new THColorPicker(&panel);
    auto* value = new TVColorPicker(&panel);
    auto* other = new TVColorPicker(&panel);
    hue->SetLayout(TTrackBarLayout::lyVertical);
    hue->setGeometry(10, 26, 26, 143);
    value->setGeometry(41, 26, 26, 143);
    other->setGeometry(103, 26, 26, 143);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    TPaintLog panelLog, otherLog;
    panel.installEventFilter(&panelLog);
    other->installEventFilter(&otherLog);

    hue->SetHue(100);
    value->SetValue(30);
    QTRY_VERIFY(!panelLog.regions.isEmpty());
    QCoreApplication::processEvents();
    // One rectangle around the strips and arrows of the two that changed; the third is left alone.
    QCOMPARE(panelLog.regions.size(), 1);
    QCOMPARE(panelLog.regions.first().rectCount(), 1);
    const QRect block = panelLog.regions.first().boundingRect();
    QVERIFY(block.intersects(hue->geometry()) && block.intersects(value->geometry()));
    QVERIFY(!block.intersects(other->geometry()));
    QCOMPARE(otherLog.regions.size(), 0);
    // Each slider still shows its own value.
    const auto picture = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage shown = picture(&panel);
    QCOMPARE(shown.copy(hue->geometry()), picture(hue));
    QCOMPARE(shown.copy(value->geometry()), picture(value));
    // After the arrows went to both ends and back, the screen holds what a fresh paint gives: no
    // arrow or strip is left behind where it was.
    for (int v : {255, 0, 200, 3, 128}) {
        hue->SetHue(v);
        value->SetValue(v);
        QCoreApplication::processEvents();
    }
    const auto onScreen = [&] {
        return panel.screen()->grabWindow(panel.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QTRY_COMPARE(onScreen(), picture(&panel));
}

void tst_SliderStrips::sliderOnAPanelReportsPressAfterPaint()
{
    TSliderGroup panel;
    panel.resize(100, 180);
    auto* slider = new TVColorPicker(&panel);
    slider->setGeometry(10, 26, 26, 143);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QStringList log;
    slider->OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        log << QString("down %1").arg(slider->Value());
    };
    slider->OnChange = [&](QObject*) { log << QString("change %1").arg(slider->Value()); };
    const QPoint p(12, 70);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(slider->mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &press);
    QCOMPARE(log, QStringList{QString("down %1").arg(slider->Value())});
    // The panel's repaint reaches the slider, whose paint raises the change.
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log.last(), QString("change %1").arg(slider->Value()));
}

QTEST_MAIN(tst_SliderStrips)
#include "tst_SliderStrips.moc"
