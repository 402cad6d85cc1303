// Sampling: the copied block, the averaged colour, when a new sample is taken, and the colour facts.
#include "FakePlatform.h"
#include "Magnifier.h"
#include "NamedColors.h"
#include "TestHelpers.h"
#include <QSet>
#include <memory>

namespace {

// The widget is given a raw pointer to the fake, so the fake must outlive it; the tests declare it
// first for that. Size and visibility are set before the zoom, and by the time this returns a
// colour has been sampled at the fake's pointer. Tests that count copies therefore take a baseline
// or clear the record after this call.
std::unique_ptr<TMagnifier> makeMagnifier(TFakePlatform& fake, QSize size = {270, 164}, int zoom = 10)
{
    auto mag = std::make_unique<TMagnifier>(&fake);
    mag->resize(size);
    mag->show();
    mag->SetMagnification(zoom);
    return mag;
}

}  // namespace

// Drives the widget through a fake platform whose screen, pointer and failures the tests set, and
// whose counters show what the widget asked for. A typical test paints a screen, places the
// pointer, builds the widget, changes one thing, then compares the stored colour and the requests
// made.
class tst_Magnifier : public QObject {
    Q_OBJECT
private slots:
    void copiedBlockSurroundsPointer_data();
    void copiedBlockSurroundsPointer();
    void sampleAveragesTruncate_data();
    void sampleAveragesTruncate();
    void squareAveragesOnlyPixelsOnTheMonitor_data();
    void squareAveragesOnlyPixelsOnTheMonitor();
    void pointSizeOutsideOneThreeFiveIsOne_data();
    void pointSizeOutsideOneThreeFiveIsOne();
    void stillPointerGivesNoNewSampleUntilForced();
    void unreadablePointerFailsAndChangesNothing();
    void colourFollowsThePointerWithoutRoomForTheView();
    void magnificationBelowOneCapturesNothing();
    void writtenColourDrivesEveryFact_data();
    void writtenColourDrivesEveryFact();
    void colourNamesMatchExactly_data();
    void colourNamesMatchExactly();
    void namedColourTableIsUniqueAndComplete();
};

void tst_Magnifier::copiedBlockSurroundsPointer_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pointerColumn");
    QTest::addColumn<int>("pointerRow");
    // Cell counts are whole quotients and the pointer sits one past their half: 270 / 10 = 27 and
    // 164 / 10 = 16, giving column 27 / 2 + 1 = 14 and row 16 / 2 + 1 = 9.
    QTest::newRow("zoom 10") << 10 << 27 << 16 << 14 << 9;
    QTest::newRow("zoom 36") << 36 << 7 << 4 << 4 << 3;
    QTest::newRow("zoom 2") << 2 << 135 << 82 << 68 << 42;
}

void tst_Magnifier::copiedBlockSurroundsPointer()
{
    QFETCH(int, zoom);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, pointerColumn);
    QFETCH(int, pointerRow);
    TFakePlatform fake;
    fake.Paint({600, 400}, [](int x, int y) { return RGB(x & 0xFF, y & 0xFF, x >> 8); });
    fake.Pointer = {300, 200};
    auto mag = makeMagnifier(fake, {270, 164}, zoom);
    // Building the widget may already have copied blocks; dropping those leaves just the forced
    // capture to be counted.
    fake.CopyRects.clear();
    mag->pickColor(true);

    QCOMPARE(mag->CellColumns(), columns);
    QCOMPARE(mag->CellRows(), rows);
    QCOMPARE(fake.CopyRects.size(), 1);  // one block per capture, and no more at point size 1
    const QRect block = fake.CopyRects.first();
    // One extra column and row cover the part cells at the right and bottom: at zoom 10, 16 rows
    // fill 160 of 164 pixels and the 17th fills the rest.
    QCOMPARE(block.size(), QSize(columns + 1, rows + 1));
    QCOMPARE(block.topLeft() + QPoint(pointerColumn, pointerRow), fake.Pointer);
    QCOMPARE(mag->SamplePoint(), fake.Pointer);
}

void tst_Magnifier::sampleAveragesTruncate_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<std::uint32_t>("expected");
    // Screen 100 x 100: all black except a 3 x 3 patch at (50, 50) of red 255 with one 254 and
    // some green and blue; beyond x = 99 everything is unreadable.
    QTest::newRow("single pixel") << 1 << QPoint(51, 51) << std::uint32_t(RGB(254, 20, 9));
    // Red is (254 + 8 * 255) / 9 = 254.9, so rounding would give 255 and the row tells the two
    // apart.
    QTest::newRow("3x3 drops the fraction") << 3 << QPoint(51, 51) << std::uint32_t(RGB(254, 11, 1));
    // 0xFFFFFFFF is the failure value; it lies above 24 bits, so no colour built with RGB equals
    // it.
    QTest::newRow("single pixel off screen") << 1 << QPoint(100, 10) << std::uint32_t(0xFFFFFFFF);
}

void tst_Magnifier::sampleAveragesTruncate()
{
    QFETCH(int, pointSize);
    QFETCH(QPoint, pointer);
    QFETCH(std::uint32_t, expected);
    TFakePlatform fake;
    fake.Paint({100, 100}, [](int x, int y) -> TColor {
        if (x < 50 || x > 52 || y < 50 || y > 52) return 0;
        if (x == 51 && y == 51) return RGB(254, 20, 9);  // green 20 + 8*10 = 100 -> 11; blue 9 -> 1
        return RGB(255, 10, 0);
    });
    fake.Pointer = pointer;
    auto mag = makeMagnifier(fake);
    mag->SetPointSize(pointSize);
    QCOMPARE_COLOR(mag->pickColor(true), expected);
}

// The divisor is the number of pixels on the monitor, not the area of the square. At (99, 50)
// three pixels of (30, 60, 90) and three white ones remain, so red is (90 + 765) / 6 = 142.5, cut
// to 142.
void tst_Magnifier::squareAveragesOnlyPixelsOnTheMonitor_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<std::uint32_t>("expected");
    // Screen 100 x 100 of (30, 60, 90) with a white last column; nothing beyond it is on a monitor.
    // Counting off-monitor pixels as white would give (180, 190, 200), as black (95, 105, 115).
    QTest::newRow("3x3 on the right edge, white on the monitor counts")
        << 3 << QPoint(99, 50) << std::uint32_t(RGB(142, 157, 172));
    QTest::newRow("5x5 on the top-left corner, nine on") << 5 << QPoint(0, 0) << std::uint32_t(RGB(30, 60, 90));
    // The centre itself is off the monitor here; the one readable pixel at (99, 99) is enough for
    // a result.
    QTest::newRow("3x3 with only the white corner on") << 3 << QPoint(100, 100) << std::uint32_t(RGB(255, 255, 255));
    // Columns 198 to 202 hold no readable pixel, which leaves nothing to divide by, so the failure
    // value is expected.
    QTest::newRow("5x5 wholly off fails like one pixel") << 5 << QPoint(200, 50) << std::uint32_t(0xFFFFFFFF);
}

void tst_Magnifier::squareAveragesOnlyPixelsOnTheMonitor()
{
    QFETCH(int, pointSize);
    QFETCH(QPoint, pointer);
    QFETCH(std::uint32_t, expected);
    TFakePlatform fake;
    fake.Paint({100, 100}, [](int x, int) { return x == 99 ? RGB(255, 255, 255) : RGB(30, 60, 90); });
    fake.Pointer = pointer;
    auto mag = makeMagnifier(fake);
    mag->SetPointSize(pointSize);
    QCOMPARE_COLOR(mag->pickColor(true), expected);
}

// Even and negative sizes fall back to 1: 4 is not moved to 3 or 5, and -3 does not lose its sign.
void tst_Magnifier::pointSizeOutsideOneThreeFiveIsOne_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4") << 4 << 1;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("-3") << -3 << 1;
}

void tst_Magnifier::pointSizeOutsideOneThreeFiveIsOne()
{
    QFETCH(int, value);
    QFETCH(int, stored);
    TFakePlatform fake;
    auto mag = makeMagnifier(fake);
    mag->SetPointSize(value);
    QCOMPARE(mag->PointSize(), stored);
}

void tst_Magnifier::stillPointerGivesNoNewSampleUntilForced()
{
    TFakePlatform fake;
    fake.Paint({100, 100}, [](int, int) { return RGB(10, 20, 30); });
    fake.Pointer = {40, 40};
    auto mag = makeMagnifier(fake);
    mag->pickColor(false);
    const int copies = fake.CopyRequests;

    fake.Paint({100, 100}, [](int, int) { return RGB(200, 100, 50); });
    // The screen has changed under a pointer that has not, so the old colour is expected without a
    // new copy.
    QCOMPARE_COLOR(mag->pickColor(false), RGB(10, 20, 30));
    QCOMPARE(fake.CopyRequests, copies);

    QCOMPARE_COLOR(mag->pickColor(true), RGB(200, 100, 50));
    QCOMPARE(fake.CopyRequests, copies + 1);

    fake.Paint({100, 100}, [](int, int) { return RGB(1, 2, 3); });
    fake.Pointer = {41, 40};
    QCOMPARE_COLOR(mag->pickColor(false), RGB(1, 2, 3));
}

void tst_Magnifier::unreadablePointerFailsAndChangesNothing()
{
    TFakePlatform fake;
    fake.Paint({100, 100}, [](int, int) { return RGB(10, 20, 30); });
    fake.Pointer = {40, 40};
    auto mag = makeMagnifier(fake);
    // QImage shares its data until one side writes, so this copy keeps the picture as it was.
    const QImage view = mag->ViewBuffer();
    // Pointer and screen both change before the failure, so a half-done update would show in the
    // sample point, the colour or the view.
    fake.Pointer = {60, 60};
    fake.Paint({100, 100}, [](int, int) { return RGB(99, 99, 99); });
    fake.FailPointer = true;

    try {
        mag->pickColor(true);
        QFAIL("pickColor returned with an unreadable pointer");
    } catch (const EPlatformError& e) {
        QCOMPARE(QString::fromStdString(e.what()), fake.LastError());
    }
    QCOMPARE(mag->SamplePoint(), QPoint(40, 40));
    QCOMPARE_COLOR(mag->CurColor(), RGB(10, 20, 30));
    QCOMPARE(mag->ViewBuffer(), view);

    // Setters run inside event handlers: they keep the value and skip the sample.
    mag->SetPointSize(3);
    QCOMPARE(mag->PointSize(), 3);
    QCOMPARE_COLOR(mag->CurColor(), RGB(10, 20, 30));
}

// Only the picture needs room; the colour follows the pointer while the view is too low, empty or hidden.
void tst_Magnifier::colourFollowsThePointerWithoutRoomForTheView()
{
    TFakePlatform fake;
    fake.Paint({100, 100}, [](int x, int) { return RGB(x, 0, 0); });
    fake.Pointer = {10, 10};
    auto mag = makeMagnifier(fake);
    QCOMPARE_COLOR(mag->CurColor(), RGB(10, 0, 0));
    const QImage view = mag->ViewBuffer();

    mag->resize(270, 9);  // lower than one cell at zoom 10
    const int copies = fake.CopyRequests;
    fake.Pointer = {20, 10};
    mag->pickColor(false);
    QCOMPARE_COLOR(mag->CurColor(), RGB(20, 0, 0));
    QCOMPARE(mag->SamplePoint(), QPoint(20, 10));
    // The colour is read without a block copy, and the last good picture stays in the buffer.
    QCOMPARE(fake.CopyRequests, copies);
    QCOMPARE(mag->ViewBuffer(), view);

    mag->resize(0, 0);
    fake.Pointer = {25, 10};
    mag->pickColor(false);
    QCOMPARE_COLOR(mag->CurColor(), RGB(25, 0, 0));

    mag->resize(270, 164);
    mag->hide();
    fake.Pointer = {30, 10};
    // Taken after the resize, which may copy a block while the widget is still visible.
    const int hiddenCopies = fake.CopyRequests;
    mag->pickColor(false);
    QCOMPARE_COLOR(mag->CurColor(), RGB(30, 0, 0));
    QCOMPARE(fake.CopyRequests, hiddenCopies);

    fake.Pointer = {40, 10};
    mag->show();  // coming back shows the screen as it is now
    QCOMPARE_COLOR(mag->CurColor(), RGB(40, 0, 0));
    QCOMPARE(fake.CopyRequests, hiddenCopies + 1);
}

void tst_Magnifier::magnificationBelowOneCapturesNothing()
{
    TFakePlatform fake;
    fake.Paint({100, 100}, [](int, int) { return RGB(5, 5, 5); });
    auto mag = makeMagnifier(fake);
    const int copies = fake.CopyRequests;
    // Stores a colour the screen does not hold, so the last check can tell that a later sample
    // replaced it.
    mag->SetCurColor(7);
    mag->SetMagnification(0);
    QCOMPARE(mag->CellColumns(), 0);
    QCOMPARE(mag->CellRows(), 0);
    mag->resize(200, 100);
    QCOMPARE(fake.CopyRequests, copies);
    QCOMPARE_COLOR(mag->CurColor(), RGB(5, 5, 5));  // the colour needs no cell
}

// The rows pin these rules. Red and green are the low two bytes, and blue is everything above them
// without a mask. A colour is dark when red and green are each at most 200 and their sum is at
// most 350. It is web safe when each component is a multiple of 51.
void tst_Magnifier::writtenColourDrivesEveryFact_data()
{
    QTest::addColumn<std::uint32_t>("value");
    QTest::addColumn<std::uint32_t>("red");
    QTest::addColumn<std::uint32_t>("green");
    QTest::addColumn<std::uint32_t>("blue");
    QTest::addColumn<bool>("webSafe");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("name");
    // Blue is 0xFFFFFFFF >> 16 = 65535, and 65535 = 51 * 1285 keeps the value web safe.
    QTest::newRow("failed read") << 0xFFFFFFFFu << 255u << 255u << 65535u << true << false << QString();
    QTest::newRow("dark at 350") << std::uint32_t(RGB(200, 150, 0)) << 200u << 150u << 0u << false << true << QString();
    // The sum is 350 as in the row above, so the limit of 200 on red alone makes it light.
    QTest::newRow("red 201 is light") << std::uint32_t(RGB(201, 149, 0)) << 201u << 149u << 0u << false << false << QString();
    QTest::newRow("sum 351 is light") << std::uint32_t(RGB(200, 151, 0)) << 200u << 151u << 0u << false << false << QString();
    QTest::newRow("green 201 is light") << std::uint32_t(RGB(0, 201, 0)) << 0u << 201u << 0u << false << false << QString();
    QTest::newRow("blue has no limit") << std::uint32_t(RGB(0, 0, 255)) << 0u << 0u << 255u << true << true << QString("Blue");
    QTest::newRow("web safe 255,0,153") << std::uint32_t(RGB(255, 0, 153)) << 255u << 0u << 153u << true << false << QString();
    QTest::newRow("not web safe 255,0,152") << std::uint32_t(RGB(255, 0, 152)) << 255u << 0u << 152u << false << false << QString();
    // Blue is 0x01000000 >> 16 = 256, not a multiple of 51; red and green are 0, so it counts as
    // dark.
    QTest::newRow("above 24 bits") << 0x01000000u << 0u << 0u << 256u << false << true << QString();
}

void tst_Magnifier::writtenColourDrivesEveryFact()
{
    QFETCH(std::uint32_t, value);
    QFETCH(std::uint32_t, red);
    QFETCH(std::uint32_t, green);
    QFETCH(std::uint32_t, blue);
    QFETCH(bool, webSafe);
    QFETCH(bool, dark);
    QFETCH(QString, name);
    TFakePlatform fake;
    auto mag = makeMagnifier(fake);
    const int queries = fake.PointerQueries, copies = fake.CopyRequests;
    mag->SetCurColor(value);
    QCOMPARE_COLOR(mag->CurColor(), value);
    QCOMPARE(mag->Red(), red);
    QCOMPARE(mag->Green(), green);
    QCOMPARE(mag->Blue(), blue);
    QCOMPARE(mag->WebSafe(), webSafe);
    QCOMPARE(mag->DarkColor(), dark);
    QCOMPARE(mag->ColorName(), name);
    QCOMPARE(fake.PointerQueries, queries);  // a plain store: no sampling
    QCOMPARE(fake.CopyRequests, copies);
}

void tst_Magnifier::colourNamesMatchExactly_data()
{
    QTest::addColumn<std::uint32_t>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("black") << 0u << "Black";
    QTest::newRow("white") << 0xFFFFFFu << "White";
    // Values hold red in the lowest byte, so 0x00FFFF is red plus green, and 0x800000 further down
    // is a dark blue.
    QTest::newRow("yellow") << 0x00FFFFu << "Yellow";
    QTest::newRow("cyan") << 0xFFFF00u << "Cyan or Aqua";
    QTest::newRow("magenta") << 0xFF00FFu << "Magenta or Fuchia";
    QTest::newRow("dark sea green") << std::uint32_t(RGB(143, 188, 143)) << "DarkSeaGreen";
    QTest::newRow("one off dark sea green") << std::uint32_t(RGB(143, 188, 142)) << "";
    QTest::newRow("light grey") << 0xD3D3D3u << "LightGrey";
    QTest::newRow("navy") << 0x800000u << "Navy";
    // The low 24 bits are those of black, so a lookup that masked the value would answer Black.
    QTest::newRow("high bits never match") << 0x01000000u << "";
    QTest::newRow("failed read") << 0xFFFFFFFFu << "";
}

void tst_Magnifier::colourNamesMatchExactly()
{
    QFETCH(std::uint32_t, value);
    QFETCH(QString, name);
    QCOMPARE(TMagnifier::LookupColorName(value), name);
}

void tst_Magnifier::namedColourTableIsUniqueAndComplete()
{
    const auto table = NamedColors();
    QCOMPARE(table.size(), std::size_t(138));
    QSet<QString> names;
    QSet<std::uint32_t> values;
    for (const auto& e : table) {
        names.insert(QString::fromLatin1(e.Name));
        values.insert(e.Value);
        QVERIFY(e.Value <= 0xFFFFFF);
        QCOMPARE(TMagnifier::LookupColorName(e.Value), QString::fromLatin1(e.Name));
    }
    // A set drops duplicates, so 138 names and 138 values from 138 entries mean that none repeats.
    QCOMPARE(names.size(), 138);
    QCOMPARE(values.size(), 138);
}

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(tst_Magnifier)
#include "tst_Magnifier.moc"
