#include "PaletteCheck.h"
#include "PaletteDocument.h"
#include "TestHelpers.h"
#include "TestFiles.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Every palette's name and colour values, in document order, read with a plain parser.
QStringList Contents(const QByteArray& bytes)
{
    QDomDocument d;
    if (!d.setContent(bytes, false))
        return {"<unparsable>"};
    QStringList out;
    const QDomNodeList palettes = d.elementsByTagName("Palette");
    for (int i = 0; i < palettes.size(); ++i) {
        const QDomElement p = palettes.item(i).toElement();
        QString line = p.attribute("name", "<no name>") + ":";
        for (QDomNode c = p.firstChild(); !c.isNull(); c = c.nextSibling())
            if (c.isElement())
                line += " " + c.toElement().attribute("COLOR", "-");
        out << line;
    }
    return out;
}

QByteArray Nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + "<Palette name=\"x\"/>" + QByteArray("</a>").repeated(depth);
}

// A document read from Bytes in a fresh folder, as at start-up.
struct TRun {
    QTemporaryDir dir;
    QString path;
    TPaletteDocument doc;
    explicit TRun(const QByteArray& bytes) : path(dir.filePath("palettes.xml")), doc(path)
    {
        WriteAll(path, bytes);
        doc.ReadFile();
    }
};

// Every write beyond Limit bytes fails while it lives, as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

const TColor Red = RGB(255, 0, 0);
const TColor Blue = RGB(0, 0, 255);
const QStringList ErrorList{PaletteErrorItem};

}  // namespace

class tst_PaletteDocument : public QObject {
    Q_OBJECT
private slots:
    void chipsStoredOnLeavingComeBackInChipOrder()
    {
        TRun run("<Palettes><Palette name=\"A\"/><Palette name=\"B\"><Color COLOR=\"#00FF00\"/></Palette></Palettes>");
        TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), (QStringList{"A", "B"}));
        QCOMPARE(run.doc.ItemIndex(), 0);
        QVERIFY(step.ResetChips);
        QVERIFY(step.Colors.isEmpty());
        // Chips 2 and 5 grabbed: the window hands over their colours in chip order.
        QVERIFY(!run.doc.StoreAndSave({Red, Blue}).Stopped());
        step = run.doc.SelectItem(1);
        QCOMPARE(step.Colors, QList<TColor>{RGB(0, 255, 0)});
        step = run.doc.SelectItem(0);
        QCOMPARE(step.Colors, (QList<TColor>{Red, Blue}));
        QCOMPARE(step.CurrentChip, 1);
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"A: #FF0000 #0000FF", "B: #00FF00"}));
    }

    void savedPaletteIsTheDocumentedForm()
    {
        TRun run("<Palettes><Palette name=\"Reds\"/></Palettes>");
        run.doc.FillPaletteList();
        run.doc.StoreAndSave({Red, RGB(0xCC, 0, 0)});
        QCOMPARE(ReadAll(run.path), ReadAll(QFINDTESTDATA("data/reds.xml")));
    }

    void twentyColoursLoadSixteenAndStoreOnlyTheGrabbed()
    {
        QByteArray xml = "<P><Palette name=\"Many\">";
        for (int i = 1; i <= 20; ++i)
            xml += QByteArray("<Color COLOR=\"#0000") + QByteArray::number(i, 16).rightJustified(2, '0') + "\"/>";
        xml += "<!-- note --><Color/>text</Palette></P>";
        TRun run(xml);
        const TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(step.Colors.size(), 16);
        QCOMPARE_COLOR(step.Colors[15], RGB(0, 0, 16));
        run.doc.StoreAndSave(step.Colors.mid(0, 3));
        QCOMPARE(Contents(ReadAll(run.path)), QStringList{"Many: #000001 #000002 #000003"});
    }

    void colourValuesReadPieceByPiece_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<TColor>("color");
        QTest::newRow("upper") << "#12AB9F" << true << RGB(0x12, 0xAB, 0x9F);
        QTest::newRow("lower, first character unread") << "x12ab9f" << true << RGB(0x12, 0xAB, 0x9F);
        QTest::newRow("extra characters ignored") << "#FFFFFF00" << true << RGB(255, 255, 255);
        QTest::newRow("not hex") << "#GG0000" << false << TColor(0);
        QTest::newRow("short") << "#FF00" << false << TColor(0);
        QTest::newRow("empty") << "" << false << TColor(0);
        QTest::newRow("sign in a piece") << "#+F0000" << false << TColor(0);
        QTest::newRow("space in a piece") << "#F 0000" << false << TColor(0);
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("#\xEF\xBC\x91" "10000") << false << TColor(0);
    }
    void colourValuesReadPieceByPiece()
    {
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(TColor, color);
        QDomDocument d;
        QDomElement root = d.createElement("P");
        d.appendChild(root);
        QDomElement p = d.createElement("Palette");
        p.setAttribute("name", "N");
        root.appendChild(p);
        QDomElement c1 = d.createElement("Color");
        c1.setAttribute("COLOR", "#010101");
        p.appendChild(c1);
        QDomElement c2 = d.createElement("Color");
        c2.setAttribute("COLOR", value);
        p.appendChild(c2);
        TRun run(d.toByteArray(-1));
        const TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.ErrorShown(), !ok);
        QVERIFY(step.ResetChips);
        if (ok) {
            QCOMPARE(step.Colors, (QList<TColor>{RGB(1, 1, 1), color}));
            QCOMPARE(step.CurrentChip, 1);
        } else {
            // The chips loaded before the fault stay; the chip reached stays current.
            QCOMPARE(step.Colors, QList<TColor>{RGB(1, 1, 1)});
            QCOMPARE(step.CurrentChip, 2);
        }
    }

    void typedNamesLoseAmpersandsAndCharactersXmlCannotCarry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("A&B") << "A&B" << "AB";
        QTest::newRow("only ampersands") << "&&" << "";
        QTest::newRow("control characters") << QString("a\x01" "b\tc\x1F") << "abc";
        QTest::newRow("lone surrogate") << QString("x") + QChar(0xD800) + "y" << "xy";
        QTest::newRow("pair kept") << QString::fromUtf8("\xF0\x9F\x8E\xA8 art") << QString::fromUtf8("\xF0\x9F\x8E\xA8 art");
        QTest::newRow("markup characters kept") << "<a \"b\" 'c'>" << "<a \"b\" 'c'>";
    }
    void typedNamesLoseAmpersandsAndCharactersXmlCannotCarry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TRun run("<Palettes><Palette name=\"Old\"/></Palettes>");
        run.doc.FillPaletteList();
        const TPaletteStep step = run.doc.NewPalette(typed);
        QVERIFY(step.ResetChips);
        QCOMPARE(run.doc.Items(), (QStringList{"Old", stored}));
        QCOMPARE(run.doc.ItemIndex(), 1);
        QVERIFY(run.doc.RenamePalette("Re&" + typed).CreateError.isEmpty());
        QCOMPARE(run.doc.Items(), (QStringList{"Old", "Re" + stored}));
        TPaletteDocument again(run.path);
        QVERIFY(again.ReadFile());
        again.FillPaletteList();
        QCOMPARE(again.Items(), (QStringList{"Old", "Re" + stored}));
    }

    void newPaletteIsAppendedToTheRootAndStartsEmpty()
    {
        TRun run(ReadAll(QFINDTESTDATA("data/comment-before-root.xml")));
        run.doc.FillPaletteList();
        // Before the dialog: store and save, so even a cancelled New has written the file.
        QVERIFY(!run.doc.StoreAndSave({Red}).Stopped());
        const QByteArray afterCancel = ReadAll(run.path);
        QVERIFY(!afterCancel.contains("<!--"));
        QVERIFY(!afterCancel.startsWith("<?xml"));
        QCOMPARE(Contents(afterCancel), QStringList{"Warm: #FF0000"});
        run.doc.NewPalette("Cool");
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"Warm: #FF0000", "Cool:"}));
        QVERIFY(ReadAll(run.path).endsWith("<Palette name=\"Cool\"/></Palettes>"));
    }

    void deletingTheOnlyPaletteLeavesAnEmptyListAndNewWorksAgain()
    {
        TRun run("<Palettes><Palette name=\"Only\"><Color COLOR=\"#FF0000\"/></Palette></Palettes>");
        run.doc.FillPaletteList();
        const TPaletteStep step = run.doc.DeletePalette({Red});
        QVERIFY(run.doc.Items().isEmpty());
        QCOMPARE(run.doc.ItemIndex(), -1);
        QVERIFY(step.ResetChips);
        QVERIFY(step.Colors.isEmpty());
        QVERIFY(!run.doc.CanRename());
        QVERIFY(run.doc.StorePalette({Blue}));
        QCOMPARE(ReadAll(run.path), QByteArray("<Palettes/>"));
        run.doc.NewPalette("Again");
        run.doc.StoreAndSave({Blue});
        QCOMPARE(Contents(ReadAll(run.path)), QStringList{"Again: #0000FF"});
    }

    void palettesOfOneNameAreActedOnTogether()
    {
        TRun run("<R><Palette name=\"Twin\"><Color COLOR=\"#111111\"/><Color COLOR=\"#222222\"/></Palette>"
                 "<Palette name=\"Other\"/><Palette name=\"Twin\"><Color COLOR=\"#333333\"/></Palette></R>");
        TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), (QStringList{"Twin", "Other", "Twin"}));
        // The later palette loads over the earlier one.
        QCOMPARE(step.Colors, (QList<TColor>{RGB(0x33, 0x33, 0x33), RGB(0x22, 0x22, 0x22)}));
        run.doc.RenamePalette("Pair");
        QCOMPARE(run.doc.Items(), (QStringList{"Pair", "Other", "Twin"}));
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"Pair: #111111 #222222", "Other:", "Pair: #333333"}));
        step = run.doc.DeletePalette({Red});
        QCOMPARE(run.doc.Items(), QStringList{"Other"});
        QCOMPARE(Contents(ReadAll(run.path)), QStringList{"Other:"});
    }

    void nestedPaletteIsListedAndLoadedButCannotBeDeleted()
    {
        TRun run(ReadAll(QFINDTESTDATA("data/nested.xml")));
        run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), (QStringList{"Top", "Deep"}));
        const TPaletteStep step = run.doc.SelectItem(1);
        QCOMPARE(step.Colors, (QList<TColor>{RGB(10, 11, 12), RGB(13, 14, 15)}));
        run.doc.DeletePalette(step.Colors);
        QCOMPARE(run.doc.Items(), ErrorList);
        QVERIFY(run.doc.ErrorShown());
        // Nothing is stored into a palette while the error item is shown; close keeps both.
        run.doc.StoreAndSave({Red});
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"Top: #010203", "Deep: #0A0B0C #0D0E0F"}));
    }

    void storingKeepsPalettesNestedInsideTheStoredOne()
    {
        TRun run("<R><Palette name=\"Outer\"><Color COLOR=\"#010203\"/><Palette name=\"Inner\"><Color COLOR=\"#040506\"/>"
                 "</Palette><Group><Palette name=\"Deeper\"/></Group><!-- note --></Palette></R>");
        run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), (QStringList{"Outer", "Inner", "Deeper"}));
        QVERIFY(!run.doc.StoreAndSave({Red}).Stopped());
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"Outer: - - #FF0000", "Inner: #040506", "Deeper:"}));
        QCOMPARE(run.doc.SelectItem(0).Colors, QList<TColor>{Red});
        QCOMPARE(run.doc.SelectItem(1).Colors, QList<TColor>{RGB(4, 5, 6)});
    }

    void editWithNothingSelectedDoesNothing()
    {
        TRun run("<R/>");
        run.doc.FillPaletteList();
        QVERIFY(!run.doc.CanRename());
        const QByteArray before = ReadAll(run.path);
        run.doc.RenamePalette("X");
        QVERIFY(run.doc.Items().isEmpty());
        QCOMPARE(ReadAll(run.path), before);
    }

    void badFilesShowTheErrorItemAndKeepTheirContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("parses");  // a document is built, so the file is written back whole
        const QByteArray twoPalettes = "<R><Palette name=\"A\"><Color COLOR=\"#112233\"/></Palette>";
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not well-formed") << QByteArray("<R><Palette name=\"a\"></R>") << false;
        QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>") << false;
        QTest::newRow("palette without name")
            << QByteArray(twoPalettes + "<Palette><Color COLOR=\"#445566\"/></Palette></R>") << true;
        QTest::newRow("colour not hex") << QByteArray("<R><Palette name=\"A\"><Color COLOR=\"#1122GG\"/></Palette>"
                                                      "<Palette name=\"B\"><Color COLOR=\"#445566\"/></Palette></R>")
                                        << true;
        QTest::newRow("colour short") << QByteArray("<R><Palette name=\"A\"><Color COLOR=\"#1\"/></Palette></R>")
                                      << true;
        QTest::newRow("entity below the expansion limit")
            << QByteArray("<!DOCTYPE R [<!ENTITY e \"Warm\">]><R><Palette name=\"&e;\"/></R>") << false;
        QByteArray laughs = "<!DOCTYPE R [<!ENTITY a \"lol\">";
        for (char c = 'b'; c <= 'j'; ++c)
            laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") .append(char(c - 1)).append(';').repeated(10) + "\">";
        QTest::newRow("entity expansion above the limit") << QByteArray(laughs + "]><R>&j;</R>") << false;
        QTest::newRow("many references to a large entity")
            << QByteArray("<!DOCTYPE R [<!ENTITY big \"" + QByteArray(3000, 'x') + "\">]><R>" +
                          QByteArray("&big;").repeated(60000) + "</R>")
            << false;
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE R [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><R><Palette name=\"&e;\"/></R>")
            << false;
        QTest::newRow("parameter entity") << QByteArray("<!DOCTYPE R [<!ENTITY % p \"x\">]><R/>") << false;
        QTest::newRow("undeclared entity with an external subset")
            << QByteArray("<!DOCTYPE R SYSTEM \"r.dtd\"><R><Palette name=\"A\">&e;</Palette></R>") << false;
        QTest::newRow("nesting just too deep") << Nested(MaxPaletteDepth - 1) << false;
        QTest::newRow("very deep nesting") << Nested(100000) << false;
        QTest::newRow("very large file")
            << QByteArray("<R><!--" + QByteArray(MaxPaletteFileSize, '-').replace("--", "- ") + "--></R>") << false;
        QTest::newRow("invalid UTF-8") << QByteArray("<R><Palette name=\"\xC3\x28\"/></R>") << false;
        QByteArray attributes;
        for (int i = 0; i < 20000; ++i)
            attributes += " a" + QByteArray::number(i) + "=''";
        QTest::newRow("thousands of attributes on one element")
            << QByteArray("<R><Palette name=\"A\"" + attributes + "/></R>") << false;
        QByteArray declarations, definitions;
        for (int i = 0; i < 20000; ++i) {
            declarations += "<!ATTLIST a b" + QByteArray::number(i) + " CDATA ''>";
            definitions += " b" + QByteArray::number(i) + " CDATA ''";
        }
        QTest::newRow("thousands of attribute-list declarations")
            << QByteArray("<!DOCTYPE R [" + declarations + "]><R><Palette name=\"A\"/></R>") << false;
        QTest::newRow("one attribute-list declaration of thousands")
            << QByteArray("<!DOCTYPE R [<!ATTLIST a" + definitions + ">]><R><Palette name=\"A\"/></R>") << false;
        QTest::newRow("more nodes than the builder can hold")
            << QByteArray("<R>" + QByteArray("<a b=\"\"/>").repeated(MaxPaletteNodes / 2 + 1) + "</R>") << false;
        QTest::newRow("palettes of one name a store would multiply")
            << QByteArray("<R>" + QByteArray("<Palette name=\"x\"/>").repeated(MaxPaletteNodes / PaletteStoreNodes) +
                          "</R>")
            << false;
        QTest::newRow("instruction target the reader lets through")
            << QByteArray("<R><Palette name=\"b\"><Color COLOR=\"#010203\"/></Palette><?pi$x?></R>") << false;
        QTest::newRow("NUL") << Literal("<R><Palette name=\"a\0b\"/></R>") << false;
    }
    void badFilesShowTheErrorItemAndKeepTheirContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, parses);
        TRun run(bytes);
        QCOMPARE(run.doc.HasDocument(), parses);
        TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), ErrorList);
        QVERIFY(run.doc.ErrorShown());
        // A whole run: pick the error item, enter the list, try every button, then close.
        run.doc.SelectItem(0);
        run.doc.StoreAndSave({Red});
        run.doc.RenamePalette("R");
        run.doc.DeletePalette({Red});
        step = run.doc.StoreAndSave({Red});
        QVERIFY(!step.Stopped());
        const QByteArray after = ReadAll(run.path);
        if (parses)
            QCOMPARE(Contents(after), Contents(bytes));
        else
            QVERIFY(after == bytes);
    }

    void filesWithinTheBoundsStillSaveAndRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first");
        QTest::newRow("nesting near the bound") << Nested(MaxPaletteDepth - 2) << "x";
        // Comments come back with a line end after them, which must not count against the file.
        QByteArray many = "<R>";
        for (int i = 0; i < MaxPaletteNodes / (PaletteStoreNodes + 3) - 10; ++i)
            many += "<Palette name=\"p" + QByteArray::number(i) + "\"/><!-- note -->";
        QTest::newRow("nodes near the bound, with comments") << QByteArray(many + "</R>") << "p0";
    }
    void filesWithinTheBoundsStillSaveAndRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first);
        TRun run(bytes);
        run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items().value(0), first);
        QVERIFY(!run.doc.StoreAndSave({Red}).Stopped());
        QVERIFY(!run.doc.ErrorShown());
        TPaletteDocument again(run.path);
        QVERIFY(again.ReadFile());
        again.FillPaletteList();
        QCOMPARE(again.LoadPalette().Colors, QList<TColor>{Red});
    }

    void missingFileIsNeverCreated()
    {
        QTemporaryDir dir;
        TPaletteDocument doc(dir.filePath("palettes.xml"));
        QVERIFY(!doc.ReadFile());
        const TPaletteStep step = doc.FillPaletteList();
        QVERIFY(!step.ResetChips);
        QCOMPARE(doc.Items(), ErrorList);
        doc.NewPalette("N");
        QCOMPARE(doc.Items(), (QStringList{PaletteErrorItem, "N"}));
        doc.StoreAndSave({Red});
        QVERIFY(!QFile::exists(dir.filePath("palettes.xml")));
    }

    void folderInPlaceOfTheFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("palettes.xml");
        QVERIFY(QDir().mkdir(path));
        TPaletteDocument doc(path);
        QVERIFY(!doc.ReadFile());
        doc.FillPaletteList();
        QCOMPARE(doc.Items(), ErrorList);
        QVERIFY(!doc.StoreAndSave({Red}).Stopped());
        QVERIFY(QFileInfo(path).isDir());
    }

    void fileThatCannotBeCreatedIsReportedAndStopsTheHandler()
    {
        QTemporaryDir dir;
        TRun run("<R><Palette name=\"A\"/></R>");
        run.doc.FillPaletteList();
        TPaletteDocument doc(dir.filePath("gone/palettes.xml"));
        QVERIFY(doc.ReadBytes("<R><Palette name=\"A\"/></R>"));
        doc.FillPaletteList();
        const TPaletteStep step = doc.NewPalette("B");
        QVERIFY(step.Stopped());
        QVERIFY(step.CreateError.contains(QDir::toNativeSeparators(dir.filePath("gone/palettes.xml"))));
        QVERIFY2(step.CreateError.contains("No such file or directory"), qPrintable(step.CreateError));
        QVERIFY(!step.ResetChips);
        QCOMPARE(doc.Items(), QStringList{"A"});
        QVERIFY(doc.RenamePalette("C").Stopped());
        // The document holds the new name, so the list must too, or later stores would miss it.
        QCOMPARE(doc.Items(), QStringList{"C"});
        QVERIFY(doc.DeletePalette({}).Stopped());
        QCOMPARE(doc.Items(), QStringList{"C"});
    }

    void renameWhoseSaveFailedStillReceivesTheChips()
    {
        TRun run("<R><Palette name=\"A\"><Color COLOR=\"#123456\"/></Palette><Palette name=\"B\"/></R>");
        run.doc.FillPaletteList();
        QVERIFY(QFile::rename(run.path, run.path + ".away"));
        QVERIFY(QDir().mkdir(run.path));
        QVERIFY(run.doc.RenamePalette("Renamed").Stopped());
        QVERIFY(QDir().rmdir(run.path));
        QVERIFY(QFile::rename(run.path + ".away", run.path));
        QVERIFY(!run.doc.StoreAndSave({Red, Blue}).Stopped());
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"Renamed: #FF0000 #0000FF", "B:"}));
        QCOMPARE(run.doc.SelectItem(0).Colors, (QList<TColor>{Red, Blue}));
    }

    void fileChangedOnDiskSinceItWasReadIsNotOverwritten()
    {
        TRun run("<R><Palette name=\"A\"/></R>");
        run.doc.FillPaletteList();
        // A second instance on the same file, or the user putting another file in its place.
        TPaletteDocument other(run.path);
        QVERIFY(other.ReadFile());
        other.FillPaletteList();
        QVERIFY(!other.NewPalette("Theirs").Stopped());
        QVERIFY(!other.StoreAndSave({Blue}).Stopped());
        const QByteArray theirs = ReadAll(run.path);
        QCOMPARE(Contents(theirs), (QStringList{"A:", "Theirs: #0000FF"}));
        QVERIFY(!run.doc.StoreAndSave({Red}).Stopped());
        QVERIFY(run.doc.ErrorShown());
        run.doc.DeletePalette({Red});
        run.doc.StoreAndSave({Red});
        QCOMPARE(ReadAll(run.path), theirs);
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        const QByteArray old = "<R><Palette name=\"A\"><Color COLOR=\"#123456\"/></Palette>" +
                               QByteArray("<!-- padding -->").repeated(100) + "</R>";
        TRun run(old);
        run.doc.FillPaletteList();
        TPaletteStep step;
        {
            TFileSizeLimit full(32);
            step = run.doc.StoreAndSave({Red, Blue});
        }
        QVERIFY(!step.Stopped());
        QVERIFY(run.doc.ErrorShown());
        QCOMPARE(ReadAll(run.path), old);
        QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files), QStringList{"palettes.xml"});
    }

    void checkRefusesOnlyWhatIsHostile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << QByteArray("<R/>") << true;
        QTest::newRow("declaration and comments")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--c--><R/><!--d-->") << true;
        QTest::newRow("doctype without entities") << QByteArray("<!DOCTYPE R><R/>") << true;
        QTest::newRow("character references") << QByteArray("<R a=\"&#65;&amp;&lt;\"/>") << true;
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF<R a=\"\xC3\xA4\"/>") << true;
        QTest::newRow("prefixed names") << QByteArray("<x:R><y:Palette name=\"a\"/></x:R>") << true;
        QTest::newRow("two roots") << QByteArray("<R/><S/>") << false;
        QTest::newRow("instruction with a plain target") << QByteArray("<R><?pi x?></R>") << true;
        QTest::newRow("instruction target not a name") << QByteArray("<R><?pi$x?></R>") << false;
        QTest::newRow("instruction target of letters the reader refuses later")
            << QByteArray("<R><?\xC3\xA4-\xC8\xA4" "f?></R>") << false;
        QTest::newRow("text only") << QByteArray("hello") << false;
        QByteArray most = "<R";
        for (int i = 1; i <= MaxPaletteAttributes; ++i)
            most += " a" + QByteArray::number(i) + " = \"v\"";
        QTest::newRow("attributes up to the bound") << QByteArray(most + "/>") << true;
        QTest::newRow("one attribute more") << QByteArray(most + " b=''/>") << false;
        QByteArray full = "<Palettes>";
        for (int i = 0; i < 5000; ++i)
            full += "<Palette name=\"p" + QByteArray::number(i) + "\">" +
                    QByteArray("<Color COLOR=\"#102030\"/>").repeated(16) + "</Palette>";
        QTest::newRow("five thousand full palettes") << QByteArray(full + "</Palettes>") << true;
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0R\0/\0>\0", 10) << false;
    }
    void checkRefusesOnlyWhatIsHostile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(PaletteBytesAcceptable(bytes), accepted);
    }
};

QTEST_APPLESS_MAIN(tst_PaletteDocument)
#include "tst_PaletteDocument.moc"
