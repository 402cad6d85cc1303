/*
 * Tests TXmlTree, which parses XML, allows edits and writes it back, against the output of Qt's
 * DOM. OurForm and DomForm run the same bytes through each of the two, and equal results are the
 * measure, for fixed samples as well as for random documents. Further tests cover refused input
 * with its line number and a long run of edits on one tree. The random documents come from fixed
 * seeds, so each run sees the same ones.
 */
#include "XmlTree.h"

#include <QDomDocument>
#include <QRandomGenerator>
#include <QTextStream>
#include <QtTest>

namespace {

// The root element as Qt's DOM writes it: the form palette files have always had.
QByteArray DomForm(const QByteArray& bytes)
{
    QDomDocument d;
    // The false turns namespace processing off, so a prefix stays part of the name and needs no
    // declaration. Both helpers return the same marker on failure, so a document that both refuse
    // counts as agreement.
    if (!d.setContent(bytes, false))
        return "<unparsable>";
    QByteArray out;
    QTextStream ts(&out, QIODevice::WriteOnly);
    ts.setEncoding(QStringConverter::Utf8);
    // Only the root element is saved, which drops everything outside it. An indent of -1 adds no
    // indentation.
    d.documentElement().save(ts, -1);
    // The stream buffers its output, so without the flush the returned array could be incomplete.
    ts.flush();
    return out;
}

QByteArray OurForm(const QByteArray& bytes)
{
    TXmlTree t;
    return t.Parse(bytes) ? t.Serialize() : QByteArray("<unparsable>");
}

// A small random document of every kind of node, with at most one attribute per element (the
// DOM writes several in an order of its own).
class TRandomDocument {
public:
    // The seed alone decides the document, so a failing one can be made again from its number.
    explicit TRandomDocument(quint32 seed) : rng(seed) {}
    QByteArray Make()
    {
        QByteArray out = Pick({"", "<?xml version=\"1.0\"?>", "<!--before-->", "<!DOCTYPE R>"});
        Element(out, 0);
        return out + Pick({"", "<!--after-->", "\n"});
    }

private:
    QRandomGenerator rng;
    QByteArray Pick(std::initializer_list<const char*> choices)
    {
        return QByteArray(*(choices.begin() + rng.bounded(int(choices.size()))));
    }
    QByteArray Piece()
    {
        // Markup characters come as references because a bare "<", "&" or "]]>" would make the
        // text ill-formed. White space comes both raw and as references, since a parser treats the
        // two differently.
        return Pick({"a", "Warm", " ", "  ", "\t", "\n", "&amp;", "&lt;", "&gt;", "]]&gt;", "&quot;", "'", "\"",
                     "&#13;", "&#10;", "&#9;", "&#xA0;", "&#x2003;", "\xC3\xA9", "\xF0\x9F\x98\x80", "#FF0000", "-"});
    }
    QByteArray Text(int pieces)
    {
        QByteArray t;
        for (int i = 0; i < pieces; ++i)
            t += Piece();
        return t;
    }
    void Element(QByteArray& out, int depth)
    {
        const QByteArray name = Pick({"Palette", "Color", "g", "x:y", "a-b"});
        out += '<' + name;
        if (rng.bounded(3) != 0) {
            // The value stands in double quotes, so a bare quote among the pieces must be escaped
            // or it would end the attribute early.
            const QByteArray value = Text(rng.bounded(4)).replace("\"", "&quot;").replace("<", "&lt;");
            out += ' ' + Pick({"name", "COLOR", "xmlns:x", "b"}) + "=\"" + value + '"';
        }
        // Elements at depth 4 get no children, which ends the recursion; above that there are up
        // to four.
        const int children = depth < 4 ? rng.bounded(5) : 0;
        // Half of the childless elements are written as one tag and half as a start and end tag,
        // since both must give the same result.
        if (children == 0 && rng.bounded(2) == 0) {
            out += "/>";
            return;
        }
        out += '>';
        for (int i = 0; i < children; ++i) {
            // Two of the six cases lead to an element, so nesting is twice as likely as any other
            // kind of node.
            switch (rng.bounded(6)) {
            case 0:
            case 1: Element(out, depth + 1); break;
            case 2: out += Text(1 + rng.bounded(3)).replace("\"", "&quot;"); break;
            case 3: out += "<![CDATA[" + Pick({"", " ", "x<y", "a]]b", "&amp;"}) + "]]>"; break;
            case 4: out += "<!--" + Pick({"", " note ", "a-b", "<x>"}) + "-->"; break;
            case 5: out += "<?" + Pick({"pi", "x-y"}) + Pick({"", " data", "   spaced  "}) + "?>"; break;
            }
        }
        out += "</" + name + '>';
    }
};

}  // namespace

class tst_XmlTree : public QObject {
    Q_OBJECT
private slots:
    void writesTheFormPaletteFilesAlwaysHad_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("palettes") << QByteArray("<?xml version=\"1.0\"?>\n<Palettes>\n  <Palette name=\"Reds\">\n"
                                                "    <Color COLOR=\"#FF0000\"/>\n  </Palette>\n</Palettes>\n")
                                  << QByteArray("<Palettes><Palette name=\"Reds\"><Color COLOR=\"#FF0000\"/></Palette></Palettes>");
        QTest::newRow("outside the root is dropped")
            << QByteArray("<!DOCTYPE R [<!ELEMENT R ANY>]><!--pre--><?pi x?><R/><!--post-->") << QByteArray("<R/>");
        QTest::newRow("empty element") << QByteArray("<R><a></a></R>") << QByteArray("<R><a/></R>");
        // Text made only of white space is dropped, and that includes the no-break space, the em
        // space and a carriage return given as a reference.
        QTest::newRow("white space only, also in the wide sense, is dropped")
            << QByteArray("<R> <a/>&#xA0; &#x2003;<b/>&#13;</R>") << QByteArray("<R><a/><b/></R>");
        QTest::newRow("text keeps its spaces") << QByteArray("<R>  two words <a/>&#x2003;x</R>")
                                               << QByteArray("<R>  two words <a/>\xE2\x80\x83x</R>");
        // ">" is escaped only after "]]", where it would otherwise end up as a forbidden sequence.
        // The carriage return stays a reference because a raw one would be read back as a line
        // feed.
        QTest::newRow("text escapes") << QByteArray("<R>&amp;&lt;&gt;&quot;&apos;]]&gt;a&#13;b\nc\td</R>")
                                      << QByteArray("<R>&amp;&lt;>\"']]&gt;a&#xd;b\nc\td</R>");
        // Line feed, carriage return and tab must be written as references here. Raw ones would
        // turn into spaces on the next reading, as the next row shows.
        QTest::newRow("attribute escapes") << QByteArray("<R a=\"x&#10;y&#13;z&#9;w &quot;&apos;&lt;&gt;&amp; ]]>\"/>")
                                           << QByteArray("<R a=\"x&#xa;y&#xd;z&#x9;w &quot;'&lt;>&amp; ]]&gt;\"/>");
        QTest::newRow("attribute white space is a space") << QByteArray("<R a=\"a\tb\nc\"/>")
                                                          << QByteArray("<R a=\"a b c\"/>");
        QTest::newRow("CDATA, also empty or blank") << QByteArray("<R>a<![CDATA[x<y]]><![CDATA[]]><![CDATA[  ]]><b/></R>")
                                                    << QByteArray("<R>a<![CDATA[x<y]]><![CDATA[]]><![CDATA[  ]]><b/></R>");
        // The line end is left out before text and CDATA, where it would become part of the
        // content. A comment that is the last child still gets one.
        QTest::newRow("a line end after a comment not followed by text")
            << QByteArray("<R><!--a--><!--b-->t<!--c--><![CDATA[d]]><!--e--><f/><!--g--></R>")
            << QByteArray("<R><!--a-->\n<!--b-->t<!--c--><![CDATA[d]]><!--e-->\n<f/><!--g-->\n</R>");
        QTest::newRow("a line end after every instruction")
            << QByteArray("<R><?pi?><?pi   spaced   ?>text</R>") << QByteArray("<R><?pi ?>\n<?pi spaced   ?>\ntext</R>");
        QTest::newRow("prefixes are part of names") << QByteArray("<x:R xmlns:x=\"u\"><y:P name=\"1\"/></x:R>")
                                                    << QByteArray("<x:R xmlns:x=\"u\"><y:P name=\"1\"/></x:R>");
        QTest::newRow("characters beyond the basic plane") << QByteArray("<R>&#x1F600;\xF0\x9F\x8E\xA8</R>")
                                                           << QByteArray("<R>\xF0\x9F\x98\x80\xF0\x9F\x8E\xA8</R>");
        QTest::newRow("attributes keep the file's order")
            << QByteArray("<R b='1' a=\"2\" zz='3' c='4'/>") << QByteArray("<R b=\"1\" a=\"2\" zz=\"3\" c=\"4\"/>");
    }
    void writesTheFormPaletteFilesAlwaysHad()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(OurForm(in), out);
        // Qt's DOM wrote several attributes in an order of its own; everything else it wrote the same,
        // also when reading the written form again (which gains a line end after an instruction).
        if (QByteArray(QTest::currentDataTag()).startsWith("attributes keep")) {
            QCOMPARE(OurForm(out), out);
        } else {
            QCOMPARE(DomForm(in), out);
            QCOMPARE(OurForm(out), DomForm(out));
        }
    }

    void randomDocumentsWriteAsQtsDomWrote()
    {
        for (quint32 seed = 1; seed <= 600; ++seed) {
            const QByteArray in = TRandomDocument(seed).Make();
            const QByteArray ours = OurForm(in);
            QVERIFY2(ours == DomForm(in), qPrintable("seed " + QString::number(seed) + ": " + in));
            QVERIFY2(OurForm(ours) == DomForm(ours), qPrintable("seed " + QString::number(seed) + " read back"));
        }
    }

    void notADocumentIsRefusedWithTheLine_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<qint64>("line");
        QTest::newRow("empty") << QByteArray() << qint64(1);
        QTest::newRow("unclosed") << QByteArray("<R>\n<a>\n") << qint64(3);
        QTest::newRow("mismatched") << QByteArray("<R>\n\n<a></R>") << qint64(3);
        QTest::newRow("two roots") << QByteArray("<a/>\n<b/>") << qint64(2);
        QTest::newRow("text only") << QByteArray("text") << qint64(1);
        QTest::newRow("undeclared entity") << QByteArray("<R>&e;</R>") << qint64(1);
    }
    void notADocumentIsRefusedWithTheLine()
    {
        QFETCH(QByteArray, in);
        QFETCH(qint64, line);
        TXmlTree t;
        QVERIFY(!t.Parse(in));
        QVERIFY(t.IsEmpty());
        QCOMPARE(t.ErrorLine(), line);
        QVERIFY(!t.ErrorMessage().isEmpty());
        QCOMPARE(t.Serialize(), QByteArray());
    }

    void editsKeepTheTreeWholeAndItsCountRight()
    {
        TXmlTree t;
        QVERIFY(t.Parse("<R><Palette name=\"A\"><Color COLOR=\"#010203\"/><!--x--><g><Palette name=\"B\"/></g></Palette></R>"));
        // Each node and each attribute counts as one: R, the outer Palette with its name, Color
        // with COLOR, the comment, g, and the inner Palette with its name make 9.
        QCOMPARE(t.Units(), 9);
        const TXmlTree::TNode a = t.FirstChild(t.Root());
        QVERIFY(t.HasName(a, u"Palette"));
        QCOMPARE(t.Attribute(a, u"name"), QString("A"));
        QVERIFY(!t.HasAttribute(a, u"COLOR"));
        QCOMPARE(t.Line(a), 1);
        // The group with the inner palette goes, with everything in it.
        const TXmlTree::TNode g = t.LastChild(a);
        // Takes away three units: g, the inner Palette and its name.
        t.RemoveChild(a, g);
        QCOMPARE(t.Units(), 6);
        // Replacing a value keeps the attribute's place and the count; the new id adds one unit
        // and goes after it.
        t.SetAttribute(a, u"name", u"Longer name");
        t.SetAttribute(a, u"id", u"7");
        // A new element isn't in the tree until AppendChild puts it under a parent. With its
        // attribute it brings the count from 7 back to 9.
        const TXmlTree::TNode c = t.CreateElement(u"Color");
        t.SetAttribute(c, u"COLOR", u"#0000FF");
        t.AppendChild(a, c);
        QCOMPARE(t.Units(), 9);
        QCOMPARE(t.Serialize(), QByteArray("<R><Palette name=\"Longer name\" id=\"7\"><Color COLOR=\"#010203\"/>"
                                           "<!--x-->\n<Color COLOR=\"#0000FF\"/></Palette></R>"));
        // A long session of stores: values grow, nodes come and go, the pool is compacted on the way.
        for (int i = 0; i < 20000; ++i) {
            // Each round removes the last Color and appends another, so the count must still be 9
            // at the end. The final round has i = 19999, which gives the colour #019999 and a name
            // of 19999 % 200 = 199 letters.
            t.RemoveChild(a, t.LastChild(a));
            const TXmlTree::TNode n = t.CreateElement(u"Color");
            t.SetAttribute(n, u"COLOR", QString("#%1").arg(i, 6, 10, QChar('0')));
            t.AppendChild(a, n);
            t.SetAttribute(a, u"name", QString(i % 200, QChar('n')));
        }
        QCOMPARE(t.Units(), 9);
        QCOMPARE(t.Serialize(), "<R><Palette name=\"" + QByteArray(19999 % 200, 'n') +
                                    "\" id=\"7\"><Color COLOR=\"#010203\"/><!--x-->\n<Color COLOR=\"#019999\"/></Palette></R>");
        // Reset replaces the whole tree with a single root element, so the count falls to 1.
        t.Reset(u"Palettes");
        QCOMPARE(t.Serialize(), QByteArray("<Palettes/>"));
        QCOMPARE(t.Units(), 1);
    }
};

QTEST_APPLESS_MAIN(tst_XmlTree)
#include "tst_XmlTree.moc"
