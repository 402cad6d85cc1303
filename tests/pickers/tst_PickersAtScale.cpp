// The pickers on screens of several scale factors (QT_SCALE_FACTOR): a drag confines the pointer to
// exactly the device pixels of the control, and the pictures are drawn in device pixels.
#include "FakePlatform.h"
#include "HColorPicker.h"
#include "HSColorPicker.h"
#include "HexaColorPicker.h"
#include "RGBHSVUtils.h"
#include "SLColorPicker.h"
#include "TestHelpers.h"
#include <QMouseEvent>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

qreal Ratio()
{
    QWidget probe;
    return probe.devicePixelRatioF();
}

std::unique_ptr<QWidget> MakeControl(const QString& kind, QWidget* host)
{
    if (kind == "slider") {
        auto slider = std::make_unique<THColorPicker>(host);
        slider->SetLayout(TTrackBarLayout::lyVertical);
        return slider;
    }
    if (kind == "plane") return std::make_unique<THSColorPicker>(host);
    if (kind == "square") return std::make_unique<TSLColorPicker>(host);
    return std::make_unique<THexaColorPicker>(host);
}

void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QImage Painted(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int DistinctAlongColumn(const QImage& img, int x)
{
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y) colours.insert(img.pixel(x, y));
    return int(colours.size());
}

}  // namespace

class tst_PickersAtScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dragConfinesToTheControlsDevicePixels_data();
    void dragConfinesToTheControlsDevicePixels();
    void planeAndSquareShowTheirImageInDevicePixels_data();
    void planeAndSquareShowTheirImageInDevicePixels();
    void hexagonCellsHaveDevicePixelEdges();
    void sliderGradientHasADevicePixelStep();
};

void tst_PickersAtScale::initTestCase()
{
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    if (!asked.isEmpty()) QCOMPARE(Ratio(), asked.toDouble());
    qInfo("device pixel ratio %g", Ratio());
}

void tst_PickersAtScale::dragConfinesToTheControlsDevicePixels_data()
{
    QTest::addColumn<QString>("kind");
    // The window's client area at device pixel (801, 41), the control at (17, 11), 27 x 61 in it.
    // At 1.5 its edges 25.5, 16.5, 66 and 108 round to 26, 17, 66 and 108: 40 x 91 device pixels,
    // where rounding the place and the size apart would give 41 x 92 and a pixel beyond the control.
    QTest::addColumn<QRect>("at1");
    QTest::addColumn<QRect>("at1_5");
    QTest::addColumn<QRect>("at2");
    for (const char* kind : {"slider", "plane", "square"})
        QTest::newRow(kind) << QString(kind) << QRect(818, 52, 27, 61) << QRect(827, 58, 40, 91) << QRect(835, 63, 54, 122);
}

void tst_PickersAtScale::dragConfinesToTheControlsDevicePixels()
{
    QFETCH(QString, kind);
    QFETCH(QRect, at1);
    QFETCH(QRect, at1_5);
    QFETCH(QRect, at2);
    const qreal ratio = Ratio();
    const QRect expected = ratio == 1 ? at1 : ratio == 1.5 ? at1_5 : ratio == 2 ? at2 : QRect();
    if (expected.isNull()) QSKIP("no expectation for this scale");

    TFakePlatform fake;
    fake.WindowAt = QPoint(801, 41);
    TCurrentPlatformGuard guard(&fake);
    QWidget host;
    host.resize(120, 100);
    auto control = MakeControl(kind, &host);
    control->setGeometry(17, 11, 27, 61);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    Send(control.get(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Send(control.get(), QEvent::MouseMove, {6, 7}, Qt::LeftButton);
    QVERIFY(!fake.Confinements.isEmpty());
    QCOMPARE(fake.Confinements.last(), expected);
    Send(control.get(), QEvent::MouseButtonRelease, {6, 7}, Qt::NoButton);
    QVERIFY(!fake.Confined);
}

void tst_PickersAtScale::planeAndSquareShowTheirImageInDevicePixels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plane at the mixer's size") << "plane" << QSize(127, 127);
    QTest::newRow("plane, odd size") << "plane" << QSize(101, 77);
    QTest::newRow("square at the mixer's size") << "square" << QSize(143, 143);
}

// Away from the marker every device pixel shows the image's pixel a nearest stretch puts there.
void tst_PickersAtScale::planeAndSquareShowTheirImageInDevicePixels()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    THSLRangeGuard ranges(360, 255, 255);
    auto control = MakeControl(kind, nullptr);
    control->resize(size);
    control->show();
    QVERIFY(QTest::qWaitForWindowExposed(control.get()));
    QPoint marker;
    QImage source;
    if (auto* plane = qobject_cast<THSColorPicker*>(control.get())) {
        plane->SetSelectedColor(RGB(40, 160, 90));
        marker = plane->MarkerPos();
        source = MakeHSPlaneImage();
    } else {
        auto* square = qobject_cast<TSLColorPicker*>(control.get());
        square->SetSelectedColor(HSVToColor(200, 128, 128));
        marker = square->MarkerPos();
        source = MakeSLSquareImage(square->Hue());
    }
    const qreal ratio = control->devicePixelRatioF();
    const QImage shot = Painted(*control);
    QCOMPARE(shot.size(), QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    const QRect nearMarker(QPoint(qRound((marker.x() - 11) * ratio), qRound((marker.y() - 11) * ratio)),
                           QPoint(qRound((marker.x() + 11) * ratio), qRound((marker.y() + 11) * ratio)));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (nearMarker.contains(x, y)) continue;
            const QRgb expected = source.pixel(int(qint64(x) * source.width() / shot.width()), int(qint64(y) * source.height() / shot.height()));
            if (shot.pixel(x, y) != expected)
                QFAIL(qPrintable(QString::asprintf("device pixel %d,%d: 0x%08X, expected 0x%08X", x, y, shot.pixel(x, y), expected)));
        }
    // Upscaled, a column would hold no more colours than the control has logical rows.
    if (ratio > 1) QVERIFY(DistinctAlongColumn(shot, shot.width() / 3) > size.height());
}

// Drawn in device pixels, some cell edges step by one device pixel: an upscaled picture would
// consist of whole ratio x ratio blocks. The cells keep their colours.
void tst_PickersAtScale::hexagonCellsHaveDevicePixelEdges()
{
    THexaColorPicker hexa;
    hexa.resize(142, 138);
    hexa.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hexa));
    const QImage& picture = hexa.Picture();
    const qreal ratio = hexa.devicePixelRatioF();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.width(), qRound(142 * ratio));
    const QPoint centre = hexa.Layout().HexCentre();
    for (const TCombCell& cell : hexa.ColorCells()) {
        const QPoint p = centre + cell.Position;
        QCOMPARE_COLOR(RGB32ToColor(picture.pixel(qRound(p.x() * ratio), qRound(p.y() * ratio))), cell.Color);
    }
    if (ratio != 2) return;
    int mixedBlocks = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2)
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb c = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != c || picture.pixel(x, y + 1) != c || picture.pixel(x + 1, y + 1) != c) ++mixedBlocks;
        }
    QVERIFY2(mixedBlocks > 100, qPrintable(QString("%1 mixed 2x2 blocks").arg(mixedBlocks)));
}

void tst_PickersAtScale::sliderGradientHasADevicePixelStep()
{
    THColorPicker slider;
    slider.SetLayout(TTrackBarLayout::lyVertical);
    slider.resize(26, 143);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const QImage shot = Painted(slider);
    const qreal ratio = slider.devicePixelRatioF();
    const QRect strip = slider.StripRectangle();
    const int column = qRound((strip.left() + strip.width() / 2) * ratio);
    // The hue runs through 360 steps; each device row of the strip shows a step of its own.
    QVERIFY(DistinctAlongColumn(shot, column) >= qRound(strip.height() * ratio) - 2);
}

QTEST_MAIN(tst_PickersAtScale)
#include "tst_PickersAtScale.moc"
