/*
 * Runs the main window through exporting and importing GIMP palettes, with the file dialog and the
 * message box replaced by callbacks. A test opens the window on a palette file in a temporary
 * folder, queues the path the next dialog is to return, and calls the export or import. It then
 * checks what can be observed: the dialogs asked for, the messages shown, the palette list, the
 * grabbed chips and the bytes on disk. The window works on one temporary folder and the GIMP files
 * live in another, so the two kinds of file never mix.
 */
#include "FakePlatform.h"
#include "Main.h"
#include "PaletteWindow.h"
#include "TestFiles.h"
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

QStringList Contents(const QByteArray& bytes)
{
    return PaletteContents(bytes);
}

// Gives the colours red values that count up from 1, so that each differs from the next and a cut
// list shows where it was cut. The count must stay at 255 or below for the lines to be valid: a
// count of 2 gives "1 0 0", tab, "Red 1", then "2 0 0", tab, "Red 2".
QByteArray GimpColours(int count)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i) out += QByteArray::number(i) + " 0 0\tRed " + QByteArray::number(i) + "\n";
    return out;
}

// One palette with colours and one without, so the expectations also show that an empty palette
// keeps its place in the file.
const QByteArray Reds = "<Palettes><Palette name=\"Reds\"><Color COLOR=\"#FF0000\"/><Color COLOR=\"#CC0000\"/></Palette>"
                        "<Palette name=\"Blues\"/></Palettes>";

}  // namespace

class tst_MainGimpPalettes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paletteListMenuOffersExportAndImport();
    void exportedPaletteComesBackAsANewPaletteWithAFreeName();
    void importedPaletteIsNamedFromTheFile_data();
    void importedPaletteIsNamedFromTheFile();
    void importErrorsNameTheLineAndAddNothing_data();
    void importErrorsNameTheLineAndAddNothing();
    void moreThanSixteenColoursImportTheFirstSixteenAndSaySo();
    void importWithTheErrorItemShowingAddsNothing();
    void importThatCannotBeWrittenStaysListedAndIsWrittenLater();
    void exportThatCannotBeWrittenIsTold();

private:
    void Start(const QByteArray& palettes);
    void Import(const QString& path);
    QStringList Items() const;
    QStringList Chips() const;  // "RRGGBB" of each grabbed chip, in chip order
    QString PalettePath() const { return dir->filePath("palettes.xml"); }
    QString GimpPath(const QString& name = "in.gpl") const { return gimpDir->filePath(name); }

    // The window is given the address of this object, so it has to outlive the window.
    TFakePlatform fake;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QTemporaryDir> gimpDir;
    std::unique_ptr<TfrmMain> w;
    QStringList asked;  // "export|suggested" or "import|suggested" of every file dialog
    // Replies for the coming file dialogs, taken from the front. A nullopt, or an empty list,
    // stands for a cancelled dialog.
    QList<std::optional<QString>> answers;
    QStringList messages;
};

// Qt Test runs all tests and data rows on one object, so whatever a test leaves in the members has
// to be put back here.
void tst_MainGimpPalettes::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(400, 400), [](int, int) { return RGB(10, 20, 30); });
    dir = std::make_unique<QTemporaryDir>();
    gimpDir = std::make_unique<QTemporaryDir>();
    asked.clear();
    answers.clear();
    messages.clear();
}

// A check that fails returns from the test at once and can leave the context menu open, so any
// popup is closed first. The window goes before the folders because it was given the path of one
// of them, and while the lists its callbacks write to still exist.
void tst_MainGimpPalettes::cleanup()
{
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    w.reset();
    dir.reset();
    gimpDir.reset();
}

// Opens a window on the given palettes. A null array writes no file, while an empty but non-null
// one writes an empty file. Any earlier window is destroyed before the file is written, so it
// cannot store over it. A failed QVERIFY here leaves only this helper; the calling test runs on
// with the failure recorded.
void tst_MainGimpPalettes::Start(const QByteArray& palettes)
{
    w.reset();
    if (!palettes.isNull()) WriteAll(PalettePath(), palettes);
    w = std::make_unique<TfrmMain>(&fake, nullptr, dir->path());
    w->timTintoral->stop();
    // With the save timer stopped, the palette file changes only through the steps a test takes
    // itself.
    w->timSavePalettes->stop();
    w->AskGimpPaletteFile = [this](bool saving, const QString& suggested) -> std::optional<QString> {
        asked << (saving ? "export|" : "import|") + suggested;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    };
    w->OnMessage = [this](const QString& m) { messages << m; };
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Stopped a second time so that the timer is idle whatever showing the window did to it.
    w->timTintoral->stop();
}

// The answer is queued before the call because the dialog callback takes it during the import. If
// the import stops before asking, the answer stays queued for the next dialog.
void tst_MainGimpPalettes::Import(const QString& path)
{
    answers << path;
    w->ImportGimpPalette();
}

QStringList tst_MainGimpPalettes::Items() const
{
    return PaletteItems(*w);
}

// Keeps only states that are exactly six upper-case hex digits. Chips in other states drop out, so
// the result gives the order of the grabbed chips but not their positions.
QStringList tst_MainGimpPalettes::Chips() const
{
    return ChipStates(*w).filter(QRegularExpression("^[0-9A-F]{6}$"));
}

void tst_MainGimpPalettes::paletteListMenuOffersExportAndImport()
{
    Start(Reds);
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->cboPalettes->mapToGlobal(at));
    // The handler must return with the menu still open. A menu run in an event loop of its own
    // would hold this call until it was closed, and the lines below would never see it.
    QApplication::sendEvent(w->cboPalettes, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList texts;
    // A disabled action gets a suffix, so one comparison checks texts, order and enabled state
    // together.
    for (QAction* a : menu->actions()) texts << a->text() + (a->isEnabled() ? "" : " (off)");
    QCOMPARE(texts, (QStringList{"Export as GIMP palette\u2026", "Import GIMP palette\u2026"}));
    answers << GimpPath("menu.gpl");
    menu->findChild<QAction*>("actExportGimp")->trigger();
    menu->close();
    // Waits with the event loop running, since the export may begin only after the trigger has
    // returned.
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith("export|"));
    QVERIFY(asked[0].endsWith("/Reds.gpl"));
    QCOMPARE(ReadAll(GimpPath("menu.gpl")), QByteArray("GIMP Palette\nName: Reds\n255   0   0\tFF0000\n204   0   0\tCC0000\n"));
}

void tst_MainGimpPalettes::exportedPaletteComesBackAsANewPaletteWithAFreeName()
{
    Start(Reds);
    // A chip grabbed since the palette was loaded is stored before the export, as entering the list stores it.
    w->SelectChip(3);
    // The three parts are 18, 52 and 86 in decimal, which the exported line pads to three places
    // each: " 18  52  86", tab, "123456".
    w->CurrentChip->SetColor(RGB(0x12, 0x34, 0x56));
    w->SetGrabbed(true);
    answers << GimpPath("reds.gpl");
    w->ExportGimpPalette();
    QCOMPARE(ReadAll(GimpPath("reds.gpl")),
             QByteArray("GIMP Palette\nName: Reds\n255   0   0\tFF0000\n204   0   0\tCC0000\n 18  52  86\t123456\n"));
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Reds: #FF0000 #CC0000 #123456", "Blues:"}));

    Import(GimpPath("reds.gpl"));
    QCOMPARE(messages, QStringList());
    QCOMPARE(Items(), QStringList({"Reds", "Blues", "Reds (2)"}));
    QCOMPARE(w->cboPalettes->currentIndex(), 2);
    QCOMPARE(Chips(), QStringList({"FF0000", "CC0000", "123456"}));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    QCOMPARE(Contents(ReadAll(PalettePath())),
             QStringList({"Reds: #FF0000 #CC0000 #123456", "Blues:", "Reds (2): #FF0000 #CC0000 #123456"}));
    // The file still says "Reds". That name and "Reds (2)" are now both taken, so the next free
    // number is 3.
    Import(GimpPath("reds.gpl"));
    QCOMPARE(Items(), QStringList({"Reds", "Blues", "Reds (2)", "Reds (3)"}));
    QCOMPARE(asked.filter("import|").size(), 2);
}

void tst_MainGimpPalettes::importedPaletteIsNamedFromTheFile_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    QTest::newRow("its Name line") << QByteArray("Name: Sunset\n") << "x.gpl" << "Sunset";
    // Only the ampersand goes; the spaces on both sides stay, which leaves two in a row.
    QTest::newRow("ampersands dropped") << QByteArray("Name: Salt & Pepper\n") << "x.gpl" << "Salt  Pepper";
    QTest::newRow("no Name line: the file's name") << QByteArray("# made by hand\n") << "Sea Glass.gpl" << "Sea Glass";
    QTest::newRow("an empty Name: the file's name") << QByteArray("Name:\n") << "dusk.gpl" << "dusk";
    QTest::newRow("taken") << QByteArray("Name: Blues\n") << "x.gpl" << "Blues (3)";
    // The number already in the name is counted up, giving "Blues (3)" and not "Blues (2) (2)".
    QTest::newRow("a suffix taken counts on") << QByteArray("Name: Blues (2)\n") << "x.gpl" << "Blues (3)";
    // Guards against building the name with chained arg() calls: "%1 (%2)" filled with "Blues %1"
    // and then with 2 would put the 2 into the name's own placeholder and give "Blues 2 (%2)".
    QTest::newRow("a placeholder in the name") << QByteArray("Name: Blues %1\n") << "x.gpl" << "Blues %1 (2)";
}

void tst_MainGimpPalettes::importedPaletteIsNamedFromTheFile()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    Start("<Palettes><Palette name=\"Blues\"/><Palette name=\"Blues (2)\"/><Palette name=\"Blues %1\"/></Palettes>");
    WriteAll(GimpPath(fileName), "GIMP Palette\n" + header + "0 0 255\n");
    Import(GimpPath(fileName));
    QCOMPARE(messages, QStringList());
    QCOMPARE(Items().last(), name);
    QCOMPARE(Contents(ReadAll(PalettePath())).last(), name + ": #0000FF");
}

void tst_MainGimpPalettes::importErrorsNameTheLineAndAddNothing_data()
{
    QTest::addColumn<QString>("kind");  // as MakeFile takes it, or "missing"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::newRow("not a GIMP palette") << "file" << QByteArray("<Palettes/>\n")
                                        << "Line 1: a GIMP palette begins with \"GIMP Palette\".";
    QTest::newRow("empty") << "file" << QByteArray() << "Line 1: a GIMP palette begins with \"GIMP Palette\".";
    QTest::newRow("a word for a number") << "file" << QByteArray("GIMP Palette\nName: X\n# c\n1 2 3\nred 0 0\n")
                                         << "Line 5: expected red, green and blue as whole numbers, then a name.";
    // Lines ending in CR LF are read as well; the complaint is about 256, not about the line ends.
    QTest::newRow("out of range") << "file" << QByteArray("GIMP Palette\r\n1 2 3\r\n0 256 0\r\n")
                                  << "Line 3: red, green and blue must be from 0 to 255.";
    // C3 opens a two-byte sequence and needs a byte from 80 to BF after it, which 28 is not.
    QTest::newRow("not UTF-8") << "file" << QByteArray("GIMP Palette\n1 2 3 \xC3\x28\n") << "Line 2: not valid UTF-8 text.";
    // The padding is 110000 times 10 bytes, 1100000 in all, against a bound of 1024 times 1024, or
    // 1048576.
    QTest::newRow("larger than the bound") << "file" << "GIMP Palette\n" + QByteArray("# padding\n").repeated(110000)
                                           << "The file is larger than 1024 KB.";
    // Opening a FIFO for reading normally blocks until a writer appears, so an import that tried
    // it would hang the test.
    QTest::newRow("a FIFO, never opened") << "fifo" << QByteArray() << "It is not a regular file.";
    QTest::newRow("a folder") << "directory" << QByteArray() << "It is not a regular file.";
    QTest::newRow("gone") << "missing" << QByteArray() << "There is no such file.";
}

void tst_MainGimpPalettes::importErrorsNameTheLineAndAddNothing()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    Start(Reds);
    const QByteArray before = ReadAll(PalettePath());
    const QString path = GimpPath("bad.gpl");
    if (kind != "missing") MakeFile(path, kind, bytes);
    Import(path);
    QCOMPARE(messages, QStringList({QString("The GIMP palette \"%1\" cannot be imported.\n\n%2").arg(path, why)}));
    QCOMPARE(Items(), QStringList({"Reds", "Blues"}));
    QCOMPARE(w->cboPalettes->currentIndex(), 0);
    QCOMPARE(Chips(), QStringList({"FF0000", "CC0000"}));
    QCOMPARE(ReadAll(PalettePath()), before);
    // Closing the window must not bring in anything from the refused import. Contents are compared
    // here rather than bytes, so a rewrite in another layout would still pass.
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Reds: #FF0000 #CC0000", "Blues:"}));
}

void tst_MainGimpPalettes::moreThanSixteenColoursImportTheFirstSixteenAndSaySo()
{
    Start(Reds);
    WriteAll(GimpPath("many.gpl"), "GIMP Palette\nName: Many\nColumns: 8\n" + GimpColours(40));
    Import(GimpPath("many.gpl"));
    QCOMPARE(messages, QStringList({"\"many.gpl\" holds 40 colours and a palette holds 16: the first 16 were imported "
                                    "into \"Many\"."}));
    QStringList first16;
    // Red runs from 01 to 10 in hex, so the list ends with "100000", the sixteenth colour of the
    // forty.
    for (int i = 1; i <= 16; ++i) first16 << QString::asprintf("%02X0000", i);
    QCOMPARE(Chips(), first16);
    QCOMPARE(Contents(ReadAll(PalettePath())).last(), "Many: #" + first16.join(" #"));
}

void tst_MainGimpPalettes::importWithTheErrorItemShowingAddsNothing()
{
    // The inner Palette element is never closed, so the XML is not well formed and the list shows
    // its error item instead of palettes.
    Start("<Palettes><Palette name=\"A\"></Palettes>");
    const QByteArray before = ReadAll(PalettePath());
    WriteAll(GimpPath(), "GIMP Palette\n1 2 3\n");
    Import(GimpPath());
    // The refusal comes before the file dialog, so the queued path is still unused when the export
    // below is tried.
    QCOMPARE(asked, QStringList());
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0].startsWith("Palettes cannot be stored until the palette file is mended.\n\nThe palette file "));
    QCOMPARE(Items(), QStringList({"Error loading Palettes.xml"}));
    // Nothing selected to export either.
    w->ExportGimpPalette();
    QCOMPARE(asked, QStringList());
    // Closing must leave the damaged file byte for byte as it was, so that it can still be mended
    // by hand.
    w->close();
    QCOMPARE(ReadAll(PalettePath()), before);
}

void tst_MainGimpPalettes::importThatCannotBeWrittenStaysListedAndIsWrittenLater()
{
    Start(Reds);
    const QByteArray before = ReadAll(PalettePath());
    WriteAll(GimpPath(), "GIMP Palette\nName: Greens\n0 255 0\n0 128 0\n");
    {
        // The store before the import rewrites the file as it is; the import would make it larger.
        TFileSizeLimit full(rlim_t(before.size()));
        Import(GimpPath());
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Cannot write file \"" + PalettePath() + "\"."), qPrintable(messages[0]));
    QCOMPARE(ReadAll(PalettePath()), before);
    QCOMPARE(Items(), QStringList({"Reds", "Blues", "Greens"}));
    QCOMPARE(Chips(), QStringList({"00FF00", "008000"}));
    // The size limit ended with the block above, so this store can write the palette that until
    // now was only in the list.
    w->SaveGrabs();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Reds: #FF0000 #CC0000", "Blues:", "Greens: #00FF00 #008000"}));
    // Still the one message from the failed import: the later store succeeds without another.
    QCOMPARE(messages.size(), 1);
}

void tst_MainGimpPalettes::exportThatCannotBeWrittenIsTold()
{
    Start(Reds);
    // The parent folder does not exist, so the file cannot be created.
    const QString path = GimpPath("no such folder/reds.gpl");
    answers << path;
    w->ExportGimpPalette();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Cannot create file \"" + path + "\". "), qPrintable(messages[0]));
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(tst_MainGimpPalettes)
#include "tst_MainGimpPalettes.moc"
