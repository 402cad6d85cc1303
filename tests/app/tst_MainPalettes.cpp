/*
 * Runs the main window on a palette file and a settings file in a temporary folder, and checks
 * what the palette list, the sixteen chips and the two files hold after a user's actions. init()
 * only prepares the folder and the fake screen; Start() writes the files, builds the window on
 * them and replaces its name dialog and messages with lambdas that use the lists answers, asked
 * and messages. The tests then act through Grab(), Pick(), Enter() and the window's handlers, and
 * read the outcome back through Items(), Chips() and Contents(). Where the point is that a file
 * was left alone, they compare its bytes or its stamp instead.
 */
#include "FakePlatform.h"
#include "Main.h"
#include "TestHelpers.h"
#include "TestFiles.h"
#include "OwnedFile.h"
#include "PaletteWindow.h"
#include "WindowFit.h"
#include <QComboBox>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Red and Blue turn into each other if the channels are swapped, so a mix-up on the way to or from
// the file fails the comparisons.
const TColor Red = RGB(255, 0, 0);
const TColor Blue = RGB(0, 0, 255);
const TColor White = RGB(255, 255, 255);
// The single item the list shows in place of palettes when the file cannot be used or a deletion
// fails.
const QStringList ErrorList{"Error loading Palettes.xml"};

// Gives one string for each palette in file order: the name, a colon and its colours, so an empty
// palette reads "Two:".
QStringList Contents(const QByteArray& bytes)
{
    return PaletteContents(bytes);
}

// Makes count different reds in steps of 10: the first is #0A0000, the sixteenth #A00000 and the
// twentieth #C80000. A count above 25 would need three hexadecimal digits for the red and no
// longer give a valid colour.
QByteArray Colours(int count)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i) out += "<Color COLOR=\"#" + QByteArray::number(i * 10, 16).rightJustified(2, '0').toUpper() + "0000\"/>";
    return out;
}

}  // namespace

class tst_MainPalettes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void grabbedChipsStoredOnEnteringComeBackInChipOrder();
    void focusComingBackToTheListStoresNothing();
    void chipsGrabbedWhileTheListKeepsTheFocusSurviveAPick();
    void twentyColoursLoadSixteenAndCloseStoresOnlyTheGrabbed();
    void newPaletteDropsAmpersandsAndControlCharacters();
    void nameDialogIsTitledTintoralWithItsPrompts();
    void cancellingNewStillWroteTheFile();
    void deletingTheOnlyPaletteLeavesNothingAndNewWorksAgain();
    void palettesOfOneNameAreRenamedAndDeletedTogether();
    void nestedPaletteIsLoadedButDeleteShowsTheErrorItem();
    void unusableFileIsNeverWrittenAndTheListSaysWhy_data();
    void unusableFileIsNeverWrittenAndTheListSaysWhy();
    void missingFileGivesOneEmptyPaletteAndTheFirstSaveCreatesIt();
    void takenNamesAreRefusedInNewAndEditAndAskedForAgain();
    void nameDialogStaysOpenForATakenName();
    void nameTooLongForTheDialogStaysWholeWhenConfirmed();
    void grabsReachTheFileAtTheNextSecondsSave();
    void fileChangedOutsideIsReadAgainAtTheNextSave();
    void longNamesAreShortenedInTheList();
    void fileThatCannotBeCreatedStopsTheHandler();
    void newPaletteThatCannotBeWrittenStaysListedAndIsWrittenLater();
    void closeWithAFullDiskTellsAndStillSavesTheSettings();
    void firstCloseWritesTheDefaultSettingsFile();
    void placeAndCollapsedPanelsRestoredAtStartUp_data();
    void placeAndCollapsedPanelsRestoredAtStartUp();
    void placeAndPanelsSurviveACloseAndAStart();

private:
    void Start(const QByteArray& palettes, const QByteArray& ini = {});
    void Grab(int n, TColor colour);
    void Pick(int item);
    void Enter();
    QString PalettePath() const { return dir->filePath("palettes.xml"); }
    QString IniPath() const { return dir->filePath("Tintoral.ini"); }
    QStringList Items() const;
    QStringList Chips() const;  // "RRGGBB" for a grabbed chip, "-" for a live one

    TFakePlatform fake;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfrmMain> w;
    QStringList asked;   // prompt|preset of every name dialog
    // Used from the front, one for each name dialog. An empty list or an empty optional stands for
    // Cancel.
    QList<std::optional<QString>> answers;
    // What the window told the user, in order. Its size shows that something was told once and not
    // again at the next attempt.
    QStringList messages;
};

// Builds no window, since each test first decides what the files hold. The screen gets a colour
// that no test expects on a grabbed chip.
void tst_MainPalettes::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(400, 400), [](int, int) { return RGB(10, 20, 30); });
    dir = std::make_unique<QTemporaryDir>();
    asked.clear();
    answers.clear();
    messages.clear();
}

// The window goes while the folder and the lists its lambdas write to still exist. The lists are
// declared after w, so they would be destroyed before it if this were left to the destructor.
void tst_MainPalettes::cleanup()
{
    w.reset();
    dir.reset();
}

// A null array writes nothing, while an empty one writes an empty file. Start(QByteArray())
// therefore opens the window on a folder without a palette file, or after an earlier Start() on
// what that window left behind.
void tst_MainPalettes::Start(const QByteArray& palettes, const QByteArray& ini)
{
    // Destroys an earlier window before its files are replaced and before the new one reads them.
    w.reset();
    if (!palettes.isNull()) WriteAll(PalettePath(), palettes);
    if (!ini.isNull()) WriteAll(IniPath(), ini);
    w = std::make_unique<TfrmMain>(&fake, nullptr, dir->path());
    w->timTintoral->stop();
    w->AskPaletteName = [this](const QString& prompt, const QString& preset) -> std::optional<QString> {
        asked << prompt + "|" + preset;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    };
    w->OnMessage = [this](const QString& m) { messages << m; };
    w->show();
    w->activateWindow();
    // A failure here leaves only Start(); the calling test carries on with the failure already
    // recorded.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Stopped once more in case showing or activating the window started it. The other timer,
    // timSavePalettes, is left running.
    w->timTintoral->stop();
}

// Chips count from 1, so n = 1 is txtColor[0]. Nothing is written yet: the grab reaches the file
// only with a later entering, pick, save or close.
void tst_MainPalettes::Grab(int n, TColor colour)
{
    w->SelectChip(n);
    w->CurrentChip->SetColor(colour);
    w->SetGrabbed(true);
}

// Changing the index from code does not raise activated(), which Qt keeps for a user's choice, so
// it is raised by hand. This also makes it possible to pick the item that is already current.
void tst_MainPalettes::Pick(int item)
{
    w->cboPalettes->setCurrentIndex(item);
    emit w->cboPalettes->activated(item);
}

// Focus goes to a chip first because setting it on a widget that already has it sends no event,
// and the window stores the chips on the list's focus event.
void tst_MainPalettes::Enter()
{
    w->FocusFirstChip();
    w->cboPalettes->setFocus(Qt::TabFocusReason);
}

QStringList tst_MainPalettes::Items() const
{
    return PaletteItems(*w);
}

QStringList tst_MainPalettes::Chips() const
{
    return ChipStates(*w);
}

// Builds the expected result of Chips(): the given colours from chip 1 on, then "-" up to sixteen.
// Grabbed({}) means that every chip is live.
static QStringList Grabbed(std::initializer_list<const char*> first)
{
    QStringList out;
    for (const char* c : first) out << c;
    while (out.size() < 16) out << "-";
    return out;
}

// The file keeps the order of the grabbed chips but not their numbers. Red on chip 2 and Blue on
// chip 5 are stored as two colours and come back on chips 1 and 2.
void tst_MainPalettes::grabbedChipsStoredOnEnteringComeBackInChipOrder()
{
    Start("<Palettes><Palette name=\"One\"/><Palette name=\"Two\"/></Palettes>");
    QCOMPARE(Items(), QStringList({"One", "Two"}));
    QCOMPARE(w->cboPalettes->currentIndex(), 0);
    Grab(2, Red);
    Grab(5, Blue);
    Enter();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000 #0000FF", "Two:"}));
    // Palette "Two" is empty, so showing it frees the chips, and whatever appears after going back
    // was read from the stored palette.
    Pick(1);
    QCOMPARE(Chips(), Grabbed({}));
    Pick(0);
    QCOMPARE(Chips(), Grabbed({"FF0000", "0000FF"}));
    QCOMPARE(w->CurrentChip, w->txtColor[0]);
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
}

// Qt gives the popup reason when the list's own popup closes and the window reason when the user
// returns to the window. Neither is an entering, so the file must stay as it is.
void tst_MainPalettes::focusComingBackToTheListStoresNothing()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    const QByteArray before = ReadAll(PalettePath());
    Grab(1, Red);
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(w->cboPalettes, &in);
    }
    QCOMPARE(ReadAll(PalettePath()), before);
    // The same event with the mouse as its reason does store. Without this step, a window that
    // never stored anything would pass the loop above.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w->cboPalettes, &in);
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000"}));
}

// The store on entering comes too early for these grabs, so a pick has to store the chips in the
// palette being left before it loads the next one.
void tst_MainPalettes::chipsGrabbedWhileTheListKeepsTheFocusSurviveAPick()
{
    Start("<Palettes><Palette name=\"One\"/><Palette name=\"Two\"/></Palettes>");
    // Entered once, the list keeps the focus (popup closed without a pick) while Ctrl+G grabs.
    Enter();
    Grab(1, Red);
    Pick(1);
    QCOMPARE(Chips(), Grabbed({}));
    Pick(0);
    QCOMPARE(Chips(), Grabbed({"FF0000"}));
    Enter();
    Grab(2, Blue);
    // Loading the same palette without storing first would bring back only Red and lose the Blue
    // just grabbed on chip 2.
    Pick(0);  // the same palette picked again
    QCOMPARE(Chips(), Grabbed({"FF0000", "0000FF"}));
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000 #0000FF", "Two:"}));
}

// The chips hold only the first sixteen colours, and a close rewrites the palette from the grabbed
// chips. Freeing chips 3 to 16 leaves 10 and 20 as reds, stored as #0A0000 and #140000; colours
// seventeen to twenty go as well.
void tst_MainPalettes::twentyColoursLoadSixteenAndCloseStoresOnlyTheGrabbed()
{
    Start("<Palettes><Palette name=\"Many\">" + Colours(20) + "</Palette></Palettes>");
    QStringList expected;
    for (int i = 1; i <= 16; ++i) expected << QString::asprintf("%02X0000", i * 10);
    QCOMPARE(Chips(), expected);
    QCOMPARE(w->CurrentChip, w->txtColor[0]);
    for (int n = 3; n <= 16; ++n) {
        w->SelectChip(n);
        w->SetGrabbed(false);
    }
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Many: #0A0000 #140000"}));
}

void tst_MainPalettes::newPaletteDropsAmpersandsAndControlCharacters()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    Grab(3, Red);
    // Both ampersands, the control character and the tab must go, which leaves "ABC". The tab's
    // backslash also ends the hexadecimal escape before it; a letter such as C directly after the
    // 01 would be read as part of the number.
    answers << QString("A&B\x01\tC&");
    w->cmdNewClick(w->cmdNew);
    QCOMPARE(asked, QStringList({"Enter a name for the new Palette|"}));
    QCOMPARE(Items(), QStringList({"One", "ABC"}));
    QCOMPARE(w->cboPalettes->currentIndex(), 1);
    QCOMPARE(Chips(), Grabbed({}));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    // Red was stored in "One" before the new palette became current, and the new one starts empty
    // instead of inheriting the chips.
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000", "ABC:"}));
    Grab(1, Blue);
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000", "ABC: #0000FF"}));
}

void tst_MainPalettes::nameDialogIsTitledTintoralWithItsPrompts()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    // Without the replacement the window opens its real dialog, so the title, prompt and preset
    // can be read from the widget.
    w->AskPaletteName = nullptr;
    QStringList seen;
    auto answer = [&seen](const QString& typed) {
        // The click handler blocks until the dialog closes, so the answer is queued beforehand and
        // runs in the dialog's own event loop. typed is captured by copy because answer() has
        // returned by then.
        QTimer::singleShot(0, [&seen, typed] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            seen << d->windowTitle() + "|" + d->labelText() + "|" + d->textValue();
            d->setTextValue(typed);
            d->accept();
        });
    };
    answer("Mine");
    w->cmdEditClick(w->cmdEdit);
    answer("Second");
    w->cmdNewClick(w->cmdNew);
    QCOMPARE(seen, QStringList({"Tintoral|Enter a new name for the Palette|One",
                                "Tintoral|Enter a name for the new Palette|"}));
    QCOMPARE(Items(), QStringList({"Mine", "Second"}));
}

// New stores the chips before it asks for a name. Cancelling leaves the list and chips unchanged,
// but Red is already in the file.
void tst_MainPalettes::cancellingNewStillWroteTheFile()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    Grab(1, Red);
    w->cmdNewClick(w->cmdNew);  // no answer: cancelled
    QCOMPARE(asked.size(), 1);
    QCOMPARE(Items(), QStringList({"One"}));
    QCOMPARE(Chips(), Grabbed({"FF0000"}));
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000"}));
}

// A file with no palettes at all is a valid state: the list is empty, storing has nowhere to put a
// colour, and New starts afresh.
void tst_MainPalettes::deletingTheOnlyPaletteLeavesNothingAndNewWorksAgain()
{
    Start("<Palettes><Palette name=\"Only\"><Color COLOR=\"#FF0000\"/></Palette></Palettes>");
    QCOMPARE(Chips(), Grabbed({"FF0000"}));
    w->cmdDeleteClick(w->cmdDelete);
    QCOMPARE(Items(), QStringList());
    QCOMPARE(Chips(), Grabbed({}));
    // Chip 1 is compared with itself and so left out: it has the focus and need not be white. The
    // other fifteen must be back to white.
    for (int n = 1; n <= 16; ++n) QCOMPARE_COLOR(w->ChipByNumber(n)->Color(), n == 1 ? w->txtColor[0]->Color() : White);
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList());
    Grab(2, Blue);
    Enter();
    // Blue is grabbed but belongs to no palette, so entering the list adds nothing to the file. It
    // does not turn up in "Again" later either.
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList());
    answers << QString("Again");
    w->cmdNewClick(w->cmdNew);
    QCOMPARE(Items(), QStringList({"Again"}));
    Grab(1, Red);
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Again: #FF0000"}));
}

// Edit and Delete find palettes by name in the file, so they act on both elements called "Same".
// The list changes only the chosen item at first: its third entry still reads "Same" after both
// elements have become "Twin".
void tst_MainPalettes::palettesOfOneNameAreRenamedAndDeletedTogether()
{
    Start("<Palettes><Palette name=\"Same\"><Color COLOR=\"#FF0000\"/></Palette><Palette name=\"Other\"/>"
          "<Palette name=\"Same\"><Color COLOR=\"#0000FF\"/></Palette></Palettes>");
    QCOMPARE(Items(), QStringList({"Same", "Other", "Same"}));
    // Both fill from chip 1, so the later one is what the chips show.
    QCOMPARE(Chips(), Grabbed({"0000FF"}));
    answers << QString("Twin");
    w->cmdEditClick(w->cmdEdit);
    QCOMPARE(asked, QStringList({"Enter a new name for the Palette|Same"}));
    QCOMPARE(Items(), QStringList({"Twin", "Other", "Same"}));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    // Each element keeps its own colours through the rename, although the chips show only those of
    // the later one.
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Twin: #FF0000", "Other:", "Twin: #0000FF"}));
    w->cmdDeleteClick(w->cmdDelete);
    QCOMPARE(Items(), QStringList({"Other"}));
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Other:"}));
}

// Loading finds a palette inside another element, but deleting such a palette fails and turns the
// list into the error item. The file must come through that failure, and the close after it, with
// both palettes in place.
void tst_MainPalettes::nestedPaletteIsLoadedButDeleteShowsTheErrorItem()
{
    Start("<Palettes><Group><Palette name=\"Deep\"><Color COLOR=\"#00ff00\"/></Palette></Group>"
          "<Palette name=\"Top\"/></Palettes>");
    QCOMPARE(Items(), QStringList({"Deep", "Top"}));
    QCOMPARE(Chips(), Grabbed({"00FF00"}));
    w->cmdDeleteClick(w->cmdDelete);
    QCOMPARE(Items(), ErrorList);
    QCOMPARE(w->cboPalettes->currentIndex(), 0);
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Deep: #00FF00", "Top:"}));
}

// Each row is a file that must be refused, with a piece of the reason the tool tip has to give.
void tst_MainPalettes::unusableFileIsNeverWrittenAndTheListSaysWhy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty") << QByteArray("") << "is not well-formed";
    QTest::newRow("not well-formed") << QByteArray("<Palettes>\n<Palette name=\"A\"></Palettes>")
                                     << "is not well-formed at line 2";
    // Well-formed XML that is refused all the same, because it declares an entity of its own.
    QTest::newRow("entity declared") << QByteArray("<!DOCTYPE p [<!ENTITY e \"x\">]><p><Palette name=\"&e;\"/></p>")
                                     << "declares entities";
    // The byte C3 opens a two-byte sequence, and 28 cannot continue one.
    QTest::newRow("invalid UTF-8") << QByteArray("<p><Palette name=\"\xC3\x28\"/></p>") << "is not well-formed";
    // 300 nested elements go past the limit of 256, although the file is otherwise well-formed.
    QTest::newRow("too deep") << QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)
                              << "nest deeper than 256 levels";
    QTest::newRow("palette without name")
        << QByteArray("<p><Palette name=\"One\"><Color COLOR=\"#112233\"/><Color COLOR=\"#445566\"/></Palette>"
                      "<Palette><Color COLOR=\"#778899\"/></Palette></p>")
        << "has a palette without a name";
    // One bad colour rejects the whole file, including the good palette after it. Loading just the
    // readable part would lose the rest at the next store. The row above does the same for a
    // palette without a name.
    QTest::newRow("colour not hexadecimal")
        << QByteArray("<p><Palette name=\"Bad\"><Color COLOR=\"#112233\"/><Color COLOR=\"#GG0000\"/></Palette>"
                      "<Palette name=\"Good\"><Color COLOR=\"#445566\"/></Palette></p>")
        << "has a colour that is not hexadecimal";
}

// Goes through entering, New, Edit, Delete, a pick, a save and a close, one after another, and
// none of them may touch the file.
void tst_MainPalettes::unusableFileIsNeverWrittenAndTheListSaysWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    Start(bytes);
    // The bytes alone would not reveal a rewrite with equal content; the stamp would.
    const TFileStamp before = StampOfFile(PalettePath());
    QCOMPARE(Items(), ErrorList);
    // The list says which file and why; as plain text, whatever the file holds.
    const QString tip = w->cboPalettes->toolTip();
    // The path is looked for in its HTML-escaped form, since Qt may display a tool tip as rich
    // text.
    QVERIFY2(tip.contains(QDir::toNativeSeparators(PalettePath()).toHtmlEscaped()) && tip.contains(why), qPrintable(tip));
    Grab(2, Red);
    Enter();
    w->cmdNewClick(w->cmdNew);
    QVERIFY(asked.isEmpty());
    // Only New explains itself with a message. The count is still 1 at the end, so Edit, Delete,
    // the save and the close stay silent.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Palettes cannot be stored until the palette file is mended.\n\nThe palette file "),
             qPrintable(messages[0]));
    QCOMPARE(Items(), ErrorList);
    answers << QString("Renamed");
    w->cmdEditClick(w->cmdEdit);
    QVERIFY(asked.isEmpty());
    w->cmdDeleteClick(w->cmdDelete);
    Pick(0);
    w->SaveGrabs();
    w->close();
    // Not even written with the same bytes.
    QCOMPARE(ReadAll(PalettePath()), bytes);
    QVERIFY(StampOfFile(PalettePath()) == before);
    QCOMPARE(messages.size(), 1);
    // An unusable palette file does not keep the close from writing the settings.
    QVERIFY(QFile::exists(IniPath()));
}

// The palette "Default" exists only in the window until something is saved: starting up must not
// create the file. Blue from chip 3 then becomes the only colour of the new file, whose bytes are
// compared exactly.
void tst_MainPalettes::missingFileGivesOneEmptyPaletteAndTheFirstSaveCreatesIt()
{
    Start(QByteArray());
    QCOMPARE(Items(), QStringList({"Default"}));
    QCOMPARE(w->cboPalettes->toolTip(), QString());
    QCOMPARE(Chips(), Grabbed({}));
    QVERIFY(!QFile::exists(PalettePath()));
    Grab(3, Blue);
    w->close();
    QCOMPARE(ReadAll(PalettePath()), QByteArray("<Palettes><Palette name=\"Default\"><Color COLOR=\"#0000FF\"/></Palette></Palettes>"));
    QVERIFY(messages.isEmpty());
}

// "Brand &Colours" clashes too, because names are compared after the ampersand is dropped. The
// next prompt offers the text as it was typed, ampersand included.
void tst_MainPalettes::takenNamesAreRefusedInNewAndEditAndAskedForAgain()
{
    Start("<Palettes><Palette name=\"Brand Colours\"><Color COLOR=\"#112233\"/></Palette></Palettes>");
    answers << QString("Brand Colours") << QString("Brand &Colours") << QString("Cool");
    w->cmdNewClick(w->cmdNew);
    QCOMPARE(asked, QStringList({"Enter a name for the new Palette|", "Enter a name for the new Palette|Brand Colours",
                                 "Enter a name for the new Palette|Brand &Colours"}));
    QCOMPARE(messages, QStringList({"A palette named \"Brand Colours\" already exists. Enter another name.",
                                    "A palette named \"Brand Colours\" already exists. Enter another name."}));
    QCOMPARE(Items(), QStringList({"Brand Colours", "Cool"}));
    asked.clear();
    messages.clear();
    // Renaming to its own name is no clash; to another palette's it is, until a free name is typed.
    answers << QString("Brand Colours") << QString("Cool") << QString("Warm");
    w->cmdEditClick(w->cmdEdit);
    // This edit used two answers: "Brand Colours" belongs to the other palette and is refused,
    // then "Cool" is the palette's own name and accepted. "Warm" stays queued for the next edit.
    QCOMPARE(asked, QStringList({"Enter a new name for the Palette|Cool", "Enter a new name for the Palette|Brand Colours"}));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(Items(), QStringList({"Brand Colours", "Cool"}));
    w->cmdEditClick(w->cmdEdit);
    QCOMPARE(Items(), QStringList({"Brand Colours", "Warm"}));
    Grab(1, Red);
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"Brand Colours: #112233", "Warm: #FF0000"}));
}

// In the real dialog the name is checked on accept, so a refusal must give its message and keep
// the dialog open with no second prompt. Both attempts are made from one queued call while the
// click handler waits.
void tst_MainPalettes::nameDialogStaysOpenForATakenName()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    w->AskPaletteName = nullptr;
    QStringList seen;
    QTimer::singleShot(0, [this, &seen] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        d->setTextValue("One");
        d->accept();
        // Records the message count together with the dialog's state: "1 open" means one message
        // was given and the dialog stayed.
        seen << QString::number(messages.size()) + (d->isVisible() ? " open" : " closed");
        d->setTextValue("Two");
        d->accept();
        seen << (d->isVisible() ? "open" : "closed");
    });
    w->cmdNewClick(w->cmdNew);
    QCOMPARE(seen, QStringList({"1 open", "closed"}));
    QCOMPARE(Items(), QStringList({"One", "Two"}));
}

void tst_MainPalettes::nameTooLongForTheDialogStaysWholeWhenConfirmed()
{
    // Longer than the 32767 characters a Qt line edit takes by default, so the dialog can show
    // only part of the name. Confirming without a change must not store that shortened text.
    const QByteArray name = QByteArray(40000, 'n');
    Start("<Palettes><Palette name=\"" + name + "\"/></Palettes>");
    w->AskPaletteName = nullptr;
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    w->cmdEditClick(w->cmdEdit);
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({QString(name) + ":"}));
}

// Calls SaveGrabs() itself instead of waiting for timSavePalettes, of which only the state and the
// interval are checked. A save writes only when the grabbed chips differ from what is stored; the
// stamps prove that the other saves leave the file alone.
void tst_MainPalettes::grabsReachTheFileAtTheNextSecondsSave()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    QVERIFY(w->timSavePalettes->isActive());
    QVERIFY(w->timSavePalettes->interval() <= 1000);
    const TFileStamp untouched = StampOfFile(PalettePath());
    w->SaveGrabs();
    QVERIFY2(StampOfFile(PalettePath()) == untouched, "nothing grabbed, nothing written");
    Grab(2, Red);
    Grab(4, Blue);
    w->SaveGrabs();
    // What a close would have written then.
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000 #0000FF"}));
    const TFileStamp saved = StampOfFile(PalettePath());
    w->SaveGrabs();
    QVERIFY(StampOfFile(PalettePath()) == saved);
    // Freeing a chip is a change as well: without chip 2 only the Blue of chip 4 remains in the
    // file.
    w->SelectChip(2);
    w->SetGrabbed(false);
    w->SaveGrabs();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #0000FF"}));
    // No temporary file may stay behind after the saves, and the settings file does not exist
    // before a close.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList({"palettes.xml"}));
}

// The save must notice that the file is no longer the one it read, take over the other program's
// palette and put the grabbed Red into "One". Writing its own older copy would delete "Theirs".
void tst_MainPalettes::fileChangedOutsideIsReadAgainAtTheNextSave()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    WriteAll(PalettePath(), "<Palettes><Palette name=\"One\"/><Palette name=\"Theirs\"><Color COLOR=\"#00FF00\"/></Palette></Palettes>");
    Grab(1, Red);
    w->SaveGrabs();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000", "Theirs: #00FF00"}));
    QCOMPARE(Items(), QStringList({"One", "Theirs"}));
    QCOMPARE(w->cboPalettes->currentIndex(), 0);
    QCOMPARE(Chips(), Grabbed({"FF0000"}));
    // An outside change that does not read: left alone, told once.
    WriteAll(PalettePath(), "<Palettes>");
    Grab(2, Blue);
    w->SaveGrabs();
    // A second save and then the close meet the same unreadable file, yet the message is given
    // once.
    w->SaveGrabs();
    w->close();
    QCOMPARE(ReadAll(PalettePath()), QByteArray("<Palettes>"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("was changed outside Tintoral and no longer reads"), qPrintable(messages[0]));
}

// Only the list shortens a name, to 100 characters and an ellipsis. The dialog's preset and the
// file must carry all 5000, or a rename would cut the name for good.
void tst_MainPalettes::longNamesAreShortenedInTheList()
{
    const QByteArray name = QByteArray(5000, 'n');
    Start("<Palettes><Palette name=\"" + name + "\"/><Palette name=\"Short\"/></Palettes>");
    QCOMPARE(Items().value(0), QString(100, QChar('n')) + QChar(0x2026));
    QCOMPARE(Items().value(1), QString("Short"));
    answers << QString(name) + "!";
    w->cmdEditClick(w->cmdEdit);
    QCOMPARE(asked.value(0), "Enter a new name for the Palette|" + QString(name));
    Grab(1, Red);
    w->close();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({QString(name) + "!: #FF0000", "Short:"}));
}

// New stores the chips before it asks for a name, so a store that fails must end the handler
// there: one message, no prompt, and the list and chips as they were.
void tst_MainPalettes::fileThatCannotBeCreatedStopsTheHandler()
{
    Start("<Palettes><Palette name=\"One\"/></Palettes>");
    // The folder goes, so the file can be made neither there nor anywhere.
    QVERIFY(QDir(dir->path()).removeRecursively());
    Grab(1, Red);
    w->cmdNewClick(w->cmdNew);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Cannot create file \"" + QDir::toNativeSeparators(PalettePath()) + "\". "),
             qPrintable(messages[0]));
    // The sum is the exact length of the fixed text with the path filled in, so a longer message
    // must go on with a reason after the full stop.
    QVERIFY(messages[0].size() > QString("Cannot create file \"\". ").size() + PalettePath().size());
    QVERIFY(asked.isEmpty());
    QCOMPARE(Items(), QStringList({"One"}));
    QCOMPARE(Chips(), Grabbed({"FF0000"}));
}

// A palette that could not be written must stay in the list and be written by a later save. The
// limit is kept to its own block so that this later save has room again.
void tst_MainPalettes::newPaletteThatCannotBeWrittenStaysListedAndIsWrittenLater()
{
    Start("<Palettes><Palette name=\"One\"><Color COLOR=\"#FF0000\"/></Palette></Palettes>");
    const QByteArray before = ReadAll(PalettePath());
    answers << QString("Two");
    {
        // The store before New writes the file as it is; the new palette would make it larger.
        TFileSizeLimit full(rlim_t(before.size()));
        w->cmdNewClick(w->cmdNew);
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Cannot write file \"" + QDir::toNativeSeparators(PalettePath()) + "\". "),
             qPrintable(messages[0]));
    // The failed write must leave the old file whole, neither emptied nor cut off.
    QCOMPARE(ReadAll(PalettePath()), before);
    QCOMPARE(Items(), QStringList({"One", "Two"}));
    QCOMPARE(w->cboPalettes->currentIndex(), 1);
    QCOMPARE(Chips(), Grabbed({}));
    Grab(1, Blue);
    w->SaveGrabs();
    QCOMPARE(Contents(ReadAll(PalettePath())), QStringList({"One: #FF0000", "Two: #0000FF"}));
    // The count is still 1, so the successful save added no message of its own.
    QCOMPARE(messages.size(), 1);
}

void tst_MainPalettes::closeWithAFullDiskTellsAndStillSavesTheSettings()
{
    // The padding makes the file 200 * 16 = 3200 bytes longer, well past the limit of 1024 set
    // below, which the small settings file stays under.
    Start("<Palettes><Palette name=\"One\"/>" + QByteArray("<!-- padding -->").repeated(200) + "</Palettes>");
    w->SetOuterBounds(310, 60, 300, 650);
    w->TogglePanel(w->imgToggleColor, true);
    const QRect outer = w->OuterBounds();
    Grab(1, Red);
    const QByteArray before = ReadAll(PalettePath());
    {
        // The settings fit below the limit; the palettes do not.
        TFileSizeLimit full(1024);
        // The failed store must not keep the window open: close() still has to return true.
        QVERIFY(w->close());
    }
    QVERIFY(!w->isVisible());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Cannot write file \"" + QDir::toNativeSeparators(PalettePath()) + "\". "),
             qPrintable(messages[0]));
    QCOMPARE(ReadAll(PalettePath()), before);
    const QByteArray ini = ReadAll(IniPath());
    // The height is taken from the window as it stood and not from the 650 asked for, so the test
    // holds if the window adjusts it.
    QVERIFY2(ini.contains("X=310\r\nY=60\r\nWidth=300\r\nHeight=" + QByteArray::number(outer.height()) + "\r\n"),
             ini.constData());
    QVERIFY(ini.contains("[Panel3]\r\nClosed=1\r\n"));
}

// The settings are compared byte for byte, so the order of the keys, the CR LF line ends and the
// blank line after each section count too. A new setting or another default has to be entered
// here.
void tst_MainPalettes::firstCloseWritesTheDefaultSettingsFile()
{
    Start("<Palettes/>");
    QCOMPARE(w->OuterBounds(), QRect(200, 150, 284, 639));
    w->close();
    QCOMPARE(ReadAll(IniPath()), QByteArray("[Options]\r\nX=200\r\nY=150\r\nWidth=284\r\nHeight=639\r\n"
                                            "Zoom=6\r\nPointSize=1\r\nGrid=0\r\nHiLite=1\r\nHiLiteColor=128\r\n"
                                            "GridColor=8388608\r\nHash=0\r\nMixerPage=Hex\r\nSmooth=0\r\nCopyFormat=hex\r\n\r\n"
                                            "[Panel1]\r\nClosed=0\r\n\r\n[Panel2]\r\nClosed=0\r\n\r\n"
                                            "[Panel3]\r\nClosed=0\r\n\r\n[Panel4]\r\nClosed=0\r\n\r\n"
                                            "[Panel5]\r\nClosed=0\r\n\r\n"));
}

void tst_MainPalettes::placeAndCollapsedPanelsRestoredAtStartUp_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QRect>("outer");
    // Listed as Palettes, Chips, Color, Mixer and Magnify. 11 is the height of a closed panel, and
    // 0 stands for a last panel squeezed below even that.
    QTest::addColumn<QList<int>>("heights");  // the five panels; -1: open, filling what is left
    QTest::newRow("stored place, Chips and Mixer closed")
        << QByteArray("[Options]\r\nX=320\r\nY=40\r\nWidth=300\r\nHeight=600\r\n\r\n[Panel2]\r\nClosed=1\r\n\r\n"
                      "[Panel4]\r\nClosed=1\r\n\r\n")
        << QRect(320, 40, 300, 600) << QList<int>{41, 11, 58, 11, -1};
    // The offscreen platform has one 800 x 800 monitor.
    QTest::newRow("off every screen, Color closed")
        << QByteArray("[Options]\r\nX=9000\r\nY=7000\r\nWidth=284\r\nHeight=700\r\n[Panel3]\r\nClosed=2\r\n")
        << QRect(800 - CaptionGripWidth, 800 - CaptionStripHeight, 284, 700) << QList<int>{41, 97, 11, 195, -1};
    // 650 + 284 = 934 reaches past the 800 wide monitor, but enough of the window remains on it to
    // be left where it was.
    QTest::newRow("partly off the right edge stays")
        << QByteArray("[Options]\r\nX=650\r\nY=10\r\nWidth=284\r\nHeight=639\r\n")
        << QRect(650, 10, 284, 639) << QList<int>{41, 97, 58, 195, -1};
    QTest::newRow("caption above the monitor comes down")
        << QByteArray("[Options]\r\nX=40\r\nY=-30\r\nWidth=284\r\nHeight=639\r\n")
        << QRect(40, 0, 284, 639) << QList<int>{41, 97, 58, 195, -1};
    // Both sizes are the largest int, one written in hexadecimal, and are held to the desktop's
    // 800. Y is only 47 below that largest int, so adding a height to it without care would
    // overflow.
    QTest::newRow("absurd size held to the desktop, position near the top of int")
        << QByteArray("[Options]\r\nX=10\r\nY=2147483600\r\nWidth=2147483647\r\nHeight=0x7fffffff\r\n")
        << QRect(10, 800 - CaptionStripHeight, 800, 800) << QList<int>{41, 97, 58, 195, -1};
    QTest::newRow("narrower than the minimum")
        << QByteArray("[Options]\r\nX=10\r\nY=10\r\nWidth=100\r\nHeight=639\r\n")
        << QRect(10, 10, 284, 639) << QList<int>{41, 97, 58, 195, -1};
    // A width below the minimum is raised, as in the row above, but a low height stays and the
    // last panel gives way.
    QTest::newRow("a low stored height is kept")
        << QByteArray("[Options]\r\nX=10\r\nY=10\r\nWidth=284\r\nHeight=150\r\n")
        << QRect(10, 10, 284, 150) << QList<int>{41, 97, 58, 195, 0};
    // The collapsed layout's height is the client's; the frame comes on top.
    QTest::newRow("no height at all gives the collapsed layout's")
        << QByteArray("[Options]\r\nX=10\r\nY=10\r\nWidth=284\r\nHeight=0\r\n")
        << QRect(10, 10, 284, TfrmMain::CollapsedClientHeight) << QList<int>{41, 97, 58, 195, 0};
}

void tst_MainPalettes::placeAndCollapsedPanelsRestoredAtStartUp()
{
    QFETCH(QByteArray, ini);
    QFETCH(QRect, outer);
    QFETCH(QList<int>, heights);
    Start("<Palettes/>", ini);
    // This height marks the row whose outer height cannot be known beforehand, because the frame
    // comes on top. The client height is checked instead, and the actual outer height then
    // replaces the marker so that the comparison below still covers position and width.
    if (outer.height() == TfrmMain::CollapsedClientHeight) {
        QCOMPARE(w->height(), TfrmMain::CollapsedClientHeight);
        outer.setHeight(w->OuterBounds().height());
    }
    QCOMPARE(w->OuterBounds(), outer);
    const QList<TGroupPanel*> panels{w->grpPalettes, w->grpChips, w->grpColor, w->grpMixer, w->grpMagnify};
    for (int i = 0; i < 5; ++i) {
        if (heights[i] < 0) QVERIFY(panels[i]->height() > 11);
        else if (heights[i] == 0) QVERIFY(panels[i]->height() < 11);
        else QCOMPARE(panels[i]->height(), heights[i]);
    }
}

// Takes a place, two closed panels and a grabbed chip through a close and a new start on the same
// folder.
void tst_MainPalettes::placeAndPanelsSurviveACloseAndAStart()
{
    Start("<Palettes><Palette name=\"Kept\"/></Palettes>",
          "[Other]\r\nKey=Value\r\n\r\n[Options]\r\nWidth=0x150\r\n");
    // The settings accept hexadecimal numbers: 0x150 is 336.
    QCOMPARE(w->OuterBounds().width(), 336);
    w->SetOuterBounds(250, 90, 290, 700);
    w->TogglePanel(w->imgToggleMixer, true);
    w->TogglePanel(w->imgToggleMagnify, true);
    Grab(2, Blue);
    const QRect outer = w->OuterBounds();
    w->close();
    // A section that the window does not use must survive the rewrite and keep its place at the
    // top.
    QVERIFY(ReadAll(IniPath()).startsWith("[Other]\r\nKey=Value\r\n\r\n[Options]\r\n"));
    // Null arrays leave both files as the first window wrote them, so the second window has to
    // restore from those.
    Start(QByteArray());
    QCOMPARE(w->OuterBounds(), outer);
    QCOMPARE(w->ClosedPanels(), (std::array<bool, 5>{false, false, false, true, true}));
    QCOMPARE(Items(), QStringList({"Kept"}));
    // Blue was grabbed on chip 2 and returns on chip 1, since a palette fills the chips from the
    // first on.
    QCOMPARE(Chips(), Grabbed({"0000FF"}));
}

QTEST_MAIN(tst_MainPalettes)
#include "tst_MainPalettes.moc"
