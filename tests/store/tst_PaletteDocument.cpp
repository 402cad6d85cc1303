/*
 * Drives TPaletteDocument through real files in temporary folders and compares both its state and
 * the bytes it leaves on disk. A typical case writes some XML, reads it, calls FillPaletteList to
 * get a list with a selected item, then edits or stores chips and parses the saved file with a
 * separate QDomDocument reader. A second TPaletteDocument on the same path plays the next start-up
 * or another running instance. The listing has to come before edits, because they act on the
 * selected item. The last table feeds byte strings straight to PaletteBytesAcceptable, with no
 * file involved.
 */
#include "PaletteCheck.h"
#include "PaletteDocument.h"
#include "TestHelpers.h"
#include "TestFiles.h"
#include "OwnedFile.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every palette's name and colour values, in document order, read with a plain parser.
QStringList Contents(const QByteArray& bytes)
{
    // One string comes out per palette, such as "A: #FF0000 #0000FF". A child element without a
    // COLOR attribute prints as "-", so nested palettes and groups stay visible in the outer line.
    // elementsByTagName searches the whole tree, so a nested palette also gets its own line.
    // Unreadable bytes give a single marker entry, which makes the comparison fail with a readable
    // value.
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

// The palette sits inside depth wrappers, so Nested(2) is <a><a><Palette name="x"/></a></a>, three
// elements deep. The tests put the bound between MaxPaletteDepth - 2 wrappers, which still save
// and read, and MaxPaletteDepth - 1, which are refused.
QByteArray Nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + "<Palette name=\"x\"/>" + QByteArray("</a>").repeated(depth);
}

// A file of Count palettes named "Palette 000000" on, each of Colours colours.
QByteArray ManyPalettes(int count, int colours)
{
    QByteArray out = "<Palettes>";
    const QByteArray colour = "<Color COLOR=\"#0A0B0C\"/>";
    // Padding to six digits keeps the names distinct and equally long, and lets a test work out
    // the last one: with 10000 palettes it is "Palette 009999".
    for (int i = 0; i < count; ++i)
        out += "<Palette name=\"Palette " + QByteArray::number(i).rightJustified(6, '0') + "\">" +
               colour.repeated(colours) + "</Palette>";
    return out + "</Palettes>";
}

// A document read from Bytes in a fresh folder, as at start-up.
struct TRun {
    // Members are initialised in the order they are declared, and path needs dir while doc needs
    // path, so this order must stay. Destruction runs the other way, so the document is gone
    // before the folder is removed.
    QTemporaryDir dir;
    QString path;
    TPaletteDocument doc;
    explicit TRun(const QByteArray& bytes) : path(dir.filePath("palettes.xml")), doc(path)
    {
        // The bytes are written after doc is constructed and before ReadFile, so the file exists
        // by the time it is read. The result of ReadFile is dropped here; tests that expect a bad
        // file ask HasDocument or ErrorShown instead.
        WriteAll(path, bytes);
        doc.ReadFile();
    }
};

const TColor Red = RGB(255, 0, 0);
const TColor Blue = RGB(0, 0, 255);
// In the error state the list holds this one item in place of the palettes, so comparing Items()
// with it also proves that no palette names are left over.
const QStringList ErrorList{PaletteErrorItem};

}  // namespace

// QtTest runs each private slot as a test, and calls one that has a "_data" partner once per row
// of that table. The class has no data members, so no state passes from one test to the next.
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
        // Selecting only loads. Going to B and back shows that A's chips come from the document
        // they were stored into, not from what the window last handed over.
        step = run.doc.SelectItem(1);
        QCOMPARE(step.Colors, QList<TColor>{RGB(0, 255, 0)});
        step = run.doc.SelectItem(0);
        QCOMPARE(step.Colors, (QList<TColor>{Red, Blue}));
        // Two colours loaded without a fault leave chip 1 current. Compare
        // colourValuesReadPieceByPiece, where a fault at the second colour leaves chip 2 current.
        QCOMPARE(step.CurrentChip, 1);
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"A: #FF0000 #0000FF", "B: #00FF00"}));
    }

    void savedPaletteIsTheDocumentedForm()
    {
        TRun run("<Palettes><Palette name=\"Reds\"/></Palettes>");
        run.doc.FillPaletteList();
        run.doc.StoreAndSave({Red, RGB(0xCC, 0, 0)});
        // Whole bytes are compared, not parsed contents, so quoting, spacing and the letter case
        // of hex digits count too. A change to the writer that leaves the XML equivalent still
        // fails here.
        QCOMPARE(ReadAll(run.path), ReadAll(QFINDTESTDATA("data/reds.xml")));
    }

    void twentyColoursLoadSixteenAndStoreOnlyTheGrabbed()
    {
        QByteArray xml = "<P><Palette name=\"Many\">";
        // The values run from #000001 to #000014, so the sixteenth is #000010, which is the RGB(0,
        // 0, 16) expected at index 15.
        for (int i = 1; i <= 20; ++i)
            xml += QByteArray("<Color COLOR=\"#0000") + QByteArray::number(i, 16).rightJustified(2, '0') + "\"/>";
        // The bare Color has no value to read, but it lies beyond the sixteen colours that load,
        // so it causes no fault. Storing three chips then removes it along with the other old
        // colours; had it stayed, Contents would print a "-" for it.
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
        // The value is read by position: one leading character is skipped, then three pairs of hex
        // digits follow. That is why an "x" passes here and why the two characters after the sixth
        // digit are ignored in the next row.
        QTest::newRow("lower, first character unread") << "x12ab9f" << true << RGB(0x12, 0xAB, 0x9F);
        QTest::newRow("extra characters ignored") << "#FFFFFF00" << true << RGB(255, 255, 255);
        QTest::newRow("not hex") << "#GG0000" << false << TColor(0);
        QTest::newRow("short") << "#FF00" << false << TColor(0);
        QTest::newRow("empty") << "" << false << TColor(0);
        // A general number parser such as QString::toInt accepts a sign or surrounding spaces, so
        // "+F" and "F " would pass as 15. These two rows require each character of a pair to be a
        // hex digit itself.
        QTest::newRow("sign in a piece") << "#+F0000" << false << TColor(0);
        QTest::newRow("space in a piece") << "#F 0000" << false << TColor(0);
        // The bytes are U+FF11, a full-width digit one, which Unicode counts as a digit but which
        // is not a hex digit here. The literal is split because the digits that follow would
        // otherwise be taken into the \x91 escape.
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("#\xEF\xBC\x91" "10000") << false << TColor(0);
    }
    void colourValuesReadPieceByPiece()
    {
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(TColor, color);
        // Building the input as a DOM lets the writer do the escaping and encoding of each value.
        // The first colour is known to be good, so a fault in the second shows what a partly
        // finished load leaves behind.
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
        // A name made only of ampersands becomes empty, and the palette is still created under
        // that empty name.
        QTest::newRow("only ampersands") << "&&" << "";
        // Tab is dropped as well, although XML allows it. The literal is split after \x01 because
        // "b" is a hex digit and would become part of the escape.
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
        // The prefix sends another ampersand through the same filter: typing "A&B" gives "Re&A&B",
        // stored as "ReAB". The document read again below shows that the name also survives
        // escaping and parsing, not just the edit in memory.
        QVERIFY(run.doc.RenamePalette("Re&" + typed).SaveError.isEmpty());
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
        // Contents lists palettes only and would miss these, so the raw bytes are searched. The
        // saved text carries neither a comment nor an XML declaration.
        QVERIFY(!afterCancel.contains("<!--"));
        QVERIFY(!afterCancel.startsWith("<?xml"));
        QCOMPARE(Contents(afterCancel), QStringList{"Warm: #FF0000"});
        run.doc.NewPalette("Cool");
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"Warm: #FF0000", "Cool:"}));
        // The exact ending shows that the new palette is the root's last child and that the writer
        // adds no line breaks or indentation around it.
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
        // With no item selected, storing counts as success and changes nothing, so leaving the
        // chips after the last palette is deleted raises no error. Had Blue gone anywhere in the
        // document, the saves below would have written it out.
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
        // Both twins are loaded into the same chips. The first chip gets #111111 and then #333333,
        // while the second keeps #222222 because the later twin has one colour.
        TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), (QStringList{"Twin", "Other", "Twin"}));
        // The later palette loads over the earlier one.
        QCOMPARE(step.Colors, (QList<TColor>{RGB(0x33, 0x33, 0x33), RGB(0x22, 0x22, 0x22)}));
        run.doc.RenamePalette("Pair");
        // Renaming changes every palette of that name in the document but only the selected entry
        // in the list, so the third entry still reads "Twin" while the file holds "Pair" twice.
        // The list agrees with the document again after the delete, which removes both.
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
        // The failed delete switches the document to its error state rather than reporting a save
        // error. From then on stores are ignored, which is what keeps Red out of the file below.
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
        // The two dashes are the nested palette and the Group, which have no COLOR and are kept.
        // The old #010203 is gone and the new colour follows the kept elements. Loading Outer
        // below gives Red alone, so children that are not colours are skipped.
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
        // CanRename is what a window would ask first, but the call has to be harmless without it:
        // neither the list nor the bytes may change.
        run.doc.RenamePalette("X");
        QVERIFY(run.doc.Items().isEmpty());
        QCOMPARE(ReadAll(run.path), before);
    }

    void badFilesShowTheErrorItemSayWhyAndAreNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("parses");  // a document is built, but listing or loading it fails
        QTest::addColumn<QString>("why");  // in the error item's text
        // Despite its name this holds one palette and leaves the root open. The row that uses it
        // adds a second palette, without a name, and the closing tag.
        const QByteArray twoPalettes = "<R><Palette name=\"A\"><Color COLOR=\"#112233\"/></Palette>";
        QTest::newRow("empty") << QByteArray() << false << "is not well-formed";
        QTest::newRow("not well-formed") << QByteArray("<R>\n<Palette name=\"a\">\n</R>") << false
                                         << "is not well-formed at line 3: ";
        QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>") << false << "is not well-formed";
        // Rows marked true are well-formed and get past reading, so their fault only appears in
        // FillPaletteList, when names are listed or the first palette's colours are loaded.
        QTest::newRow("palette without name")
            << QByteArray(twoPalettes + "\n<Palette><Color COLOR=\"#445566\"/></Palette></R>") << true
            << "has a palette without a name at line 2";
        QTest::newRow("colour not hex") << QByteArray("<R><Palette name=\"A\">\n<Color COLOR=\"#1122GG\"/></Palette>"
                                                      "<Palette name=\"B\"><Color COLOR=\"#445566\"/></Palette></R>")
                                        << true << "has a colour that is not hexadecimal at line 2 (\"#1122GG\" in palette \"A\")";
        QTest::newRow("colour short") << QByteArray("<R><Palette name=\"A\"><Color COLOR=\"#1\"/></Palette></R>")
                                      << true << "not hexadecimal";
        // The expansion here is four letters, so no limit on size would catch it. Declaring an
        // entity is already enough to be refused, whether or not it is used.
        QTest::newRow("entity below the expansion limit")
            << QByteArray("<!DOCTYPE R [<!ENTITY e \"Warm\">]><R><Palette name=\"&e;\"/></R>") << false
            << "is refused: it declares entities";
        QByteArray laughs = "<!DOCTYPE R [<!ENTITY a \"lol\">";
        // Each entity from b to j refers ten times to the one before it. With a as "lol", b stands
        // for 10 copies, c for 100 and j for 1,000,000,000, about 3 GB of text from a file of a
        // few hundred bytes.
        for (char c = 'b'; c <= 'j'; ++c)
            laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") .append(char(c - 1)).append(';').repeated(10) + "\">";
        QTest::newRow("entity expansion above the limit") << QByteArray(laughs + "]><R>&j;</R>") << false
                                                          << "declares entities";
        // This grows without nesting: 60,000 references to 3,000 characters make 180 million
        // characters from a file of about 300 KB. A check that only looked at entities inside
        // entities would miss it.
        QTest::newRow("many references to a large entity")
            << QByteArray("<!DOCTYPE R [<!ENTITY big \"" + QByteArray(3000, 'x') + "\">]><R>" +
                          QByteArray("&big;").repeated(60000) + "</R>")
            << false << "declares entities";
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE R [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><R><Palette name=\"&e;\"/></R>")
            << false << "declares entities";
        QTest::newRow("parameter entity") << QByteArray("<!DOCTYPE R [<!ENTITY % p \"x\">]><R/>") << false
                                          << "declares entities";
        // Nothing is declared in this file, so the refusal must come from the reference itself.
        // With an external subset present, XML does not make an undeclared entity a
        // well-formedness error, and a parser may skip it silently.
        QTest::newRow("undeclared entity with an external subset")
            << QByteArray("<!DOCTYPE R SYSTEM \"r.dtd\"><R><Palette name=\"A\">&e;</Palette></R>") << false
            << "is refused: it refers to an entity";
        QTest::newRow("nesting just too deep") << Nested(MaxPaletteDepth - 1) << false << "nest deeper than 256";
        QTest::newRow("very deep nesting") << Nested(100000) << false << "nest deeper";
        // A comment may not contain two dashes in a row, so each pair becomes a dash and a space,
        // which keeps the length. The filler alone is as long as the limit, and the tags around it
        // push the file over.
        QTest::newRow("very large file")
            << QByteArray("<R><!--" + QByteArray(MaxPaletteFileSize, '-').replace("--", "- ") + "--></R>") << false
            << "is too large: over 16 MiB";
        // 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte.
        QTest::newRow("invalid UTF-8") << QByteArray("<R><Palette name=\"\xC3\x28\"/></R>") << false
                                       << "is not well-formed at line 1";
        QByteArray attributes;
        // The attribute names all differ, because a repeated one would make the file malformed and
        // test a different refusal.
        for (int i = 0; i < 20000; ++i)
            attributes += " a" + QByteArray::number(i) + "=''";
        QTest::newRow("thousands of attributes on one element")
            << QByteArray("<R><Palette name=\"A\"" + attributes + "/></R>") << false << "more than 64 attributes";
        QByteArray declarations, definitions;
        // One loop builds two shapes of the same load: 20,000 separate declarations, and a single
        // declaration with 20,000 definitions. Counting declarations alone would let the second
        // one through.
        for (int i = 0; i < 20000; ++i) {
            declarations += "<!ATTLIST a b" + QByteArray::number(i) + " CDATA ''>";
            definitions += " b" + QByteArray::number(i) + " CDATA ''";
        }
        QTest::newRow("thousands of attribute-list declarations")
            << QByteArray("<!DOCTYPE R [" + declarations + "]><R><Palette name=\"A\"/></R>") << false
            << "declares attribute lists";
        QTest::newRow("one attribute-list declaration of thousands")
            << QByteArray("<!DOCTYPE R [<!ATTLIST a" + definitions + ">]><R><Palette name=\"A\"/></R>") << false
            << "declares attribute lists";
        // Each element counts as two nodes, itself and its attribute, so MaxPaletteNodes / 2 + 1
        // of them go past the bound before the root is counted.
        QTest::newRow("more nodes than the document holds")
            << QByteArray("<R>" + QByteArray("<a b=\"\"/>").repeated(MaxPaletteNodes / 2 + 1) + "</R>") << false
            << "holds more than";
        QTest::newRow("instruction target the reader lets through")
            << QByteArray("<R><Palette name=\"b\"><Color COLOR=\"#010203\"/></Palette><?pi$x?></R>") << false
            << "a processing instruction at line 1 could not be written back";
        QTest::newRow("NUL") << Literal("<R><Palette name=\"a\0b\"/></R>") << false << "is not UTF-8 text";
    }
    void badFilesShowTheErrorItemSayWhyAndAreNeverWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, parses);
        QFETCH(QString, why);
        TRun run(bytes);
        // Taken before the first call on the document after start-up, so the comparison at the end
        // covers the whole run of edits.
        const TFileStamp before = StampOfFile(run.path);
        QCOMPARE(run.doc.HasDocument(), parses);
        TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items(), ErrorList);
        QVERIFY(run.doc.ErrorShown());
        QVERIFY(!run.doc.CanStore());
        const QString text = run.doc.ErrorText();
        QVERIFY2(text.startsWith("The palette file " + QDir::toNativeSeparators(run.path) + " "), qPrintable(text));
        QVERIFY2(text.contains(why), qPrintable(text.left(300)));
        // A whole run: pick the error item, enter the list, try every button, then close.
        run.doc.SelectItem(0);
        run.doc.StoreAndSave({Red});
        // In the error state a new palette is refused without touching the window's chips. The
        // other edits are no-ops too, and the last store is not reported as a save failure, so a
        // window can still close.
        QVERIFY(run.doc.NewPalette("N").ResetChips == false);
        run.doc.RenamePalette("R");
        run.doc.DeletePalette({Red});
        step = run.doc.StoreAndSave({Red});
        QVERIFY(!step.Stopped());
        QCOMPARE(run.doc.Items(), ErrorList);
        // Not even rewritten with the same bytes.
        QVERIFY(ReadAll(run.path) == bytes);
        QVERIFY(StampOfFile(run.path) == before);
    }

    void whatIsNoRegularFileIsNeitherReadNorWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("directory") << "directory";
        // Reading this device never reaches an end, so following the link and reading until the
        // end would hang.
        QTest::newRow("link to an endless device") << "link:/dev/zero";
    }
    void whatIsNoRegularFileIsNeitherReadNorWritten()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("palettes.xml");
        MakeFile(path, kind);
        TPaletteDocument doc(path);
        QVERIFY(!doc.ReadFile());  // a FIFO would block here if it were opened for reading
        doc.FillPaletteList();
        QCOMPARE(doc.Items(), ErrorList);
        QVERIFY(doc.ErrorText().endsWith(" is not a regular file."));
        QVERIFY(!doc.StoreAndSave({Red}).Stopped());
        // QFileInfo reports on the path as it now stands, so a save that had swapped in a regular
        // file would show up. The listing needs QDir::System to include a FIFO, and it also
        // reveals any temporary file left in the folder.
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), kind.startsWith("link:"));
        QCOMPARE(after.isDir(), kind == "directory");
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"palettes.xml"});
    }

    void filesWithinTheBoundsStillSaveAndRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first");
        QTest::newRow("nesting near the bound") << Nested(MaxPaletteDepth - 2) << "x";
        // Comments come back with a line end after them, which must not count against the file.
        const QByteArray filler = QByteArray("<a b=\"\"/><!--c-->").repeated((MaxPaletteNodes - 100) / 3);
        QTest::newRow("nodes near the bound, with comments") << QByteArray("<R><Palette name=\"p0\"/>" + filler + "</R>")
                                                             << "p0";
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
        // Reading the saved file back is the real check: whatever is accepted and saved must be
        // accepted again, or one save would lock the user out of their own file.
        TPaletteDocument again(run.path);
        QVERIFY(again.ReadFile());
        again.FillPaletteList();
        QCOMPARE(again.LoadPalette().Colors, QList<TColor>{Red});
    }

    void largeFilesListLoadStoreAndSave_data()
    {
        QTest::addColumn<int>("palettes");
        QTest::addColumn<int>("colours");
        QTest::newRow("10,000 palettes of 10 colours") << 10000 << 10;
        QTest::newRow("16,000 empty palettes") << 16000 << 0;
        QTest::newRow("100,000 palettes of one colour") << 100000 << 1;
    }
    void largeFilesListLoadStoreAndSave()
    {
        QFETCH(int, palettes);
        QFETCH(int, colours);
        TRun run(ManyPalettes(palettes, colours));
        QVERIFY(run.doc.HasDocument());
        const TPaletteStep step = run.doc.FillPaletteList();
        QCOMPARE(run.doc.Items().size(), palettes);
        QCOMPARE(run.doc.Items().last(), QString("Palette %1").arg(palettes - 1, 6, 10, QChar('0')));
        QCOMPARE(step.Colors.size(), colours);
        // Working on the last entry makes the store reach the far end of the document. The check
        // on entry 0 at the end shows that the other end was left alone.
        run.doc.SelectItem(palettes - 1);
        QVERIFY(!run.doc.StoreAndSave({Red, Blue}).Stopped());
        QVERIFY(!run.doc.ErrorShown());
        TPaletteDocument again(run.path);
        QVERIFY(again.ReadFile());
        again.FillPaletteList();
        QCOMPARE(again.SelectItem(palettes - 1).Colors, (QList<TColor>{Red, Blue}));
        QCOMPARE(again.SelectItem(0).Colors.size(), colours);
    }

    void veryLongNameIsShortenedInTheListAndKeptWholeInTheFile()
    {
        const QString name = QString(10 * 1024 * 1024, QChar('n')) + "end";
        TRun run("<R><Palette name=\"" + name.toUtf8() + "\"/></R>");
        run.doc.FillPaletteList();
        QCOMPARE(run.doc.SelectedName().size(), name.size());
        const QString shown = TPaletteDocument::ListText(run.doc.SelectedName());
        // At most 100 characters of the name plus the ellipsis, U+2026. The shortening applies to
        // the displayed text only; SelectedName keeps the full length.
        QVERIFY(shown.size() <= 101);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QCOMPARE(TPaletteDocument::ListText("Brand"), QString("Brand"));
        QVERIFY(!run.doc.StoreAndSave({Red}).Stopped());
        TPaletteDocument again(run.path);
        QVERIFY(again.ReadFile());
        again.FillPaletteList();
        QCOMPARE(again.SelectedName(), name);
        QCOMPARE(again.LoadPalette().Colors, QList<TColor>{Red});
        // A pair of surrogates is never cut in two.
        const QString emoji = QString(99, QChar('x')) + QString::fromUtf8("\xF0\x9F\x8E\xA8") + "tail";
        // The emoji takes two UTF-16 units, the 100th and 101st, so a cut after 100 units would
        // split it. The whole pair is dropped instead, leaving 99 letters and the ellipsis.
        QCOMPARE(TPaletteDocument::ListText(emoji), QString(99, QChar('x')) + QChar(0x2026));
    }

    void namesOfOtherPalettesAreTaken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("renaming");
        QTest::addColumn<bool>("taken");
        QTest::newRow("new: an existing name") << "Brand Colours" << false << true;
        QTest::newRow("new: the selected one's name") << "Warm" << false << true;
        // The comparison uses the name as it would be stored: "Brand &Colours" loses its ampersand
        // and then matches. It is case-sensitive, as the next row shows.
        QTest::newRow("new: the same after ampersands go") << "Brand &Colours" << false << true;
        QTest::newRow("new: another case") << "brand colours" << false << false;
        QTest::newRow("new: a fresh name") << "Cool" << false << false;
        // When renaming, the selected palette does not count as another one, so confirming a name
        // unchanged is allowed. For a new palette the selected name is taken like the rest.
        QTest::newRow("rename: to its own name") << "Warm" << true << false;
        QTest::newRow("rename: to another's name") << "Brand Colours" << true << true;
        QTest::newRow("rename: to a fresh name") << "Hot" << true << false;
    }
    void namesOfOtherPalettesAreTaken()
    {
        QFETCH(QString, typed);
        QFETCH(bool, renaming);
        QFETCH(bool, taken);
        // "Brand Colours" sits inside another element, so the search has to cover nested palettes
        // and not just the root's children.
        TRun run("<R><Palette name=\"Warm\"/><g><Palette name=\"Brand Colours\"/></g></R>");
        run.doc.FillPaletteList();
        QCOMPARE(run.doc.NameTaken(typed, renaming), taken);
    }

    void missingFileStartsWithOneEmptyPaletteAndIsCreatedAtTheFirstSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("palettes.xml");
        TPaletteDocument doc(path);
        QVERIFY(doc.ReadFile());
        QVERIFY(doc.CanStore());
        const TPaletteStep step = doc.FillPaletteList();
        QCOMPARE(doc.Items(), QStringList{"Default"});
        QVERIFY(step.ResetChips);
        QVERIFY(step.Colors.isEmpty());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!doc.StoreAndSave({Red}).Stopped());
        QCOMPARE(ReadAll(path), QByteArray("<Palettes><Palette name=\"Default\"><Color COLOR=\"#FF0000\"/></Palette></Palettes>"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"palettes.xml"});
    }

    void fileThatCannotBeCreatedIsReportedAndStopsTheHandler()
    {
        QTemporaryDir dir;
        // The folder does not exist. Reading treats that like a missing file and succeeds with the
        // default palette, so the trouble first shows when something is written.
        TPaletteDocument doc(dir.filePath("gone/palettes.xml"));
        QVERIFY(doc.ReadFile());
        doc.FillPaletteList();
        const TPaletteStep step = doc.NewPalette("B");
        QVERIFY(step.Stopped());
        QVERIFY2(step.SaveError.startsWith("Cannot create file \"" + QDir::toNativeSeparators(dir.filePath("gone/palettes.xml")) + "\". "),
                 qPrintable(step.SaveError));
        QVERIFY2(step.SaveError.contains("No such file or directory"), qPrintable(step.SaveError));
        // The document holds the new palette, so the list does too and its chips are shown, or
        // later stores would miss it; the next save that can write, writes it.
        QVERIFY(step.ResetChips);
        QCOMPARE(doc.Items(), (QStringList{"Default", "B"}));
        QCOMPARE(doc.ItemIndex(), 1);
        QVERIFY(doc.RenamePalette("C").Stopped());
        QCOMPARE(doc.Items(), (QStringList{"Default", "C"}));
        // Unlike New and Rename, whose change stays in the list after a failed save, a delete that
        // cannot save leaves the palette in place.
        QVERIFY(doc.DeletePalette({}).Stopped());
        QCOMPARE(doc.Items(), (QStringList{"Default", "C"}));
        QVERIFY(doc.Unsaved());
        QVERIFY(doc.StorePalette({Red}));
        // No file could be written, so the document's own bytes are checked for the chips that
        // were stored after the failures.
        QCOMPARE(Contents(doc.ToBytes()), (QStringList{"Default:", "C: #FF0000"}));
    }

    void outsideChangesAreReadAgainAndOurOwnAppliedToThem_data()
    {
        QTest::addColumn<QString>("ours");  // what this run does after the other one saved
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("store into the selected palette")
            << "store" << QStringList{"A: #FF0000", "B: #00FF00", "Theirs: #0000FF"};
        QTest::newRow("new palette") << "new" << QStringList{"A:", "B: #00FF00", "Theirs: #0000FF", "Mine:"};
        QTest::newRow("rename") << "rename" << QStringList{"Renamed:", "B: #00FF00", "Theirs: #0000FF"};
        QTest::newRow("delete") << "delete" << QStringList{"B: #00FF00", "Theirs: #0000FF"};
        // Their delete does not discard our chips: the palette is added again at the end of the
        // file, which is why A comes last here but first in the other rows.
        QTest::newRow("store into a palette they deleted")
            << "store after their delete" << QStringList{"B: #00FF00", "Theirs: #0000FF", "A: #FF0000"};
    }
    void outsideChangesAreReadAgainAndOurOwnAppliedToThem()
    {
        QFETCH(QString, ours);
        QFETCH(QStringList, expected);
        TRun run("<R><Palette name=\"A\"/><Palette name=\"B\"/></R>");
        run.doc.FillPaletteList();
        // A second instance on the same file, or the user with an editor.
        TPaletteDocument other(run.path);
        QVERIFY(other.ReadFile());
        other.FillPaletteList();
        other.SelectItem(1);
        // This changes only the other instance's memory. It reaches the disk with the save that
        // NewPalette makes below, so our document sees all their changes at once.
        other.StorePalette({RGB(0, 255, 0)});
        if (ours == "store after their delete") {
            other.SelectItem(0);
            other.DeletePalette({});
        }
        QVERIFY(!other.NewPalette("Theirs").Stopped());
        QVERIFY(!other.StoreAndSave({Blue}).Stopped());
        TPaletteStep step;
        if (ours.startsWith("store"))
            step = run.doc.StoreAndSave({Red});
        else if (ours == "new")
            step = run.doc.NewPalette("Mine");
        else if (ours == "rename")
            step = run.doc.RenamePalette("Renamed");
        else
            step = run.doc.DeletePalette({});
        QVERIFY(!step.Stopped());
        QVERIFY(step.Notice.isEmpty());
        QCOMPARE(Contents(ReadAll(run.path)), expected);
        // The list shows the file as it now is, with the palette worked on still selected.
        QStringList names;
        for (const QString& line : expected)
            names << line.section(':', 0, 0);
        QCOMPARE(run.doc.Items(), names);
        if (ours == "new")
            QCOMPARE(run.doc.SelectedName(), QString("Mine"));
        // Later saves see no outside change and just write.
        QVERIFY(!run.doc.StoreAndSave({Red, Blue}).Stopped());
        TPaletteDocument third(run.path);
        QVERIFY(third.ReadFile());
        // If the document just read writes out the same bytes as the file, repeated saves settle
        // on one form and do not alter it a little each time.
        QCOMPARE(third.ToBytes(), ReadAll(run.path));
    }

    void outsideChangeThatNoLongerReadsIsLeftAloneAndToldOnce()
    {
        TRun run("<R><Palette name=\"A\"/></R>");
        run.doc.FillPaletteList();
        const QByteArray broken = "<R><Palette name=\"A\"></R>";
        WriteAll(run.path, broken);
        TPaletteStep step = run.doc.StoreAndSave({Red});
        // An outside change that cannot be read is not a failed save: the handler carries on, the
        // user gets a notice and the list keeps our palettes. The store stays unsaved instead of
        // overwriting the other person's file.
        QVERIFY(!step.Stopped());
        QVERIFY2(step.Notice.contains("changed outside Tintoral and no longer reads: it is not well-formed at line 1"),
                 qPrintable(step.Notice));
        QCOMPARE(run.doc.Items(), QStringList{"A"});
        QVERIFY(run.doc.Unsaved());
        QVERIFY(run.doc.StoreAndSave({Red, Blue}).Notice.isEmpty());
        QCOMPARE(ReadAll(run.path), broken);
        // Mended, the file takes the chips again, and a later fault is told again.
        WriteAll(run.path, "<R><Palette name=\"A\"/><Palette name=\"Fixed\"/></R>");
        QVERIFY(run.doc.StoreAndSave({Blue}).Notice.isEmpty());
        QCOMPARE(Contents(ReadAll(run.path)), (QStringList{"A: #0000FF", "Fixed:"}));
        QVERIFY(!run.doc.Unsaved());
        // The regular file is removed first so that a FIFO can take its path. The good read just
        // before has cleared the earlier fault, so this one brings a new notice.
        QFile::remove(run.path);
        MakeFile(run.path, "fifo");
        QVERIFY(run.doc.StoreAndSave({Red}).Notice.contains("no longer reads: it is not a regular file"));
        QVERIFY(QFileInfo(run.path).isFile() == false);
    }

    void failedWriteLeavesTheOldFileWholeAndIsTriedAgain()
    {
        const QByteArray old = "<R><Palette name=\"A\"><Color COLOR=\"#123456\"/></Palette>" +
                               QByteArray("<!-- padding -->").repeated(100) + "</R>";
        TRun run(old);
        run.doc.FillPaletteList();
        TPaletteStep step;
        {
            // The limit lasts only for this block, so the comparisons and the second save run
            // without it.
            TFileSizeLimit full(32);
            step = run.doc.StoreAndSave({Red, Blue});
        }
        QVERIFY(step.Stopped());
        QVERIFY2(step.SaveError.startsWith("Cannot write file \"" + QDir::toNativeSeparators(run.path) + "\". "),
                 qPrintable(step.SaveError));
        // A failed write is temporary and must not put the document into the error state, which
        // would refuse later stores and saves.
        QVERIFY(!run.doc.ErrorShown());
        QCOMPARE(ReadAll(run.path), old);
        QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files), QStringList{"palettes.xml"});
        QVERIFY(run.doc.Unsaved());
        // No chips are passed again. The first attempt had already stored them in the document, so
        // saving alone is enough.
        QVERIFY(!run.doc.SavePaletteFile().Stopped());
        // startsWith on a string list compares the whole first entry, so palette A must hold
        // exactly these two colours.
        QVERIFY(Contents(ReadAll(run.path)).startsWith("A: #FF0000 #0000FF"));
    }

    void storeIntoManyPalettesOfOneNameIsBounded()
    {
        // Sixteen chips add 32 nodes to each palette, an element and an attribute per colour. With
        // MaxPaletteNodes / 16 palettes of one name that makes twice the bound, although the file
        // as read uses only about an eighth of it.
        TRun run("<R>" + QByteArray("<Palette name=\"x\"/>").repeated(MaxPaletteNodes / 16) + "</R>");
        run.doc.FillPaletteList();
        QVERIFY(!run.doc.ErrorShown());
        const QByteArray before = ReadAll(run.path);
        QList<TColor> sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen << RGB(i, i, i);
        QVERIFY(!run.doc.StorePalette(sixteen));
        QVERIFY(run.doc.ErrorShown());
        QVERIFY(run.doc.ErrorText().contains("too large to store the chips into every palette named \"x\""));
        // Saving after the refused store must leave the palettes in the file as they were, with no
        // partly filled twins.
        run.doc.SavePaletteFile();
        QCOMPARE(Contents(ReadAll(run.path)), Contents(before));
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
        // The literal is split because "f" is a hex digit and would otherwise extend the \xA4
        // escape.
        QTest::newRow("instruction target of letters the reader refuses later")
            << QByteArray("<R><?\xC3\xA4-\xC8\xA4" "f?></R>") << false;
        QTest::newRow("text only") << QByteArray("hello") << false;
        // These attributes have spaces around the equals sign, and the extra one below uses single
        // quotes and no spaces, so the counting has to cope with both spellings.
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
        // The length is passed because the text contains zero bytes, where a plain string
        // conversion would stop: two for the byte order mark and two for each of four characters
        // make ten.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0R\0/\0>\0", 10) << false;
    }
    void checkRefusesOnlyWhatIsHostile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(PaletteBytesAcceptable(bytes), accepted);
    }
};

// This main creates no application object, so the code under test has to work without one.
QTEST_APPLESS_MAIN(tst_PaletteDocument)
#include "tst_PaletteDocument.moc"
