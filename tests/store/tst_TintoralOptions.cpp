/*
 * Tests how TTintoralOptions reads, holds and saves its settings, mostly through real files. A
 * typical test writes raw bytes with WriteAll, constructs the options from that path, changes a
 * field, calls Save, and then compares the bytes or reads them with a second object. The
 * constructor does the reading, so the file has to be in place before the object is made. Each
 * test makes its own temporary directory or works in memory, so no state passes from one to the
 * next. TIniImage, the layer that turns bytes into sections and back, is also tried directly.
 */
#include "IniImage.h"
#include "TintoralOptions.h"
#include "TestFiles.h"

#include <QFile>
#include <functional>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// True when every line ends with CRLF, each section is followed by one empty line, and nothing else.
bool WellFormed(const QByteArray& bytes)
{
    // An image without sections is valid, and the test for the closing empty line would reject it.
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n\r\n"))
        return false;
    // The split leaves an empty piece after the last line feed, which is why the loop stops one
    // short. "[A]\r\n\r\n" gives "[A]\r", "\r" and "".
    const QList<QByteArray> lines = bytes.split('\n');
    bool expectHeader = true;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& l = lines[i];
        if (!l.endsWith('\r') || l.chopped(1).contains('\r'))
            return false;
        const QByteArray t = l.chopped(1);
        // A header is due at the start and after each empty line. A second empty line in a row
        // therefore fails here, because it stands where a header must be. The result is true only
        // if the last line closed a section.
        if (expectHeader) {
            if (!t.startsWith('[') || !t.endsWith(']'))
                return false;
            expectHeader = false;
        } else if (t.isEmpty()) {
            expectHeader = true;
        }
    }
    return expectHeader;
}

// The view keys as one line, so a failing row shows every value at once.
QString Summary(const TViewOptions& v)
{
    // Colours are shown as six hex digits, so 255 reads 0000FF. The two strings are added with
    // arg() because a QString can't be passed through the C-style variable arguments of asprintf.
    return QString::asprintf("Zoom=%d PointSize=%d Grid=%d HiLite=%d HiLiteColor=%06X GridColor=%06X Hash=%d ",
                             v.Zoom, v.PointSize, v.Grid, v.HiLite, v.HiLiteColor, v.GridColor, v.Hash)
           + QStringLiteral("MixerPage=%1 Smooth=%2 CopyFormat=%3").arg(v.MixerPage).arg(int(v.Smooth)).arg(v.CopyFormat);
}

QString ViewWith(const std::function<void(TViewOptions&)>& change)
{
    // Starts from the defaults, so a data row names only the fields in which it differs from them.
    TViewOptions v;
    change(v);
    return Summary(v);
}

}  // namespace

class tst_TintoralOptions : public QObject {
    Q_OBJECT
private slots:
    void noFileGivesDefaultsAndSaveWritesTheSampleFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        TTintoralOptions o(path);
        QCOMPARE(o.X, 200);
        QCOMPARE(o.Y, 150);
        QCOMPARE(o.Width, 284);
        QCOMPARE(o.Height, 639);
        for (int p = 1; p <= 5; ++p)
            QVERIFY(!o.PanelClosed(p));
        // A file that doesn't exist yet still counts as writable; only files refused on reading
        // don't.
        QVERIFY(o.Writable());
        QVERIFY(o.Save());
        // Comparing whole files fixes the order of sections and keys, the number format and the
        // line ends, not just the values.
        QCOMPARE(ReadAll(path), ReadAll(QFINDTESTDATA("data/scratch.ini")));
    }

    void valuesAreReadInThePlatformIntegerSyntax_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("closed");
        // Hex is accepted with either prefix: 0x150 is 256 + 80 = 336. The closed flag is true for
        // every number but 0, negative ones included.
        QTest::newRow("0x150") << QByteArray("0x150") << 336 << true;
        QTest::newRow("$150") << QByteArray("$150") << 336 << true;
        QTest::newRow("2") << QByteArray("2") << 2 << true;
        QTest::newRow("-1") << QByteArray("-1") << -1 << true;
        QTest::newRow("0") << QByteArray("0") << 0 << false;
        // Text that isn't wholly a number gives the key's default, 284 for the width and false for
        // the flag. "12px" isn't cut down to 12.
        QTest::newRow("yes") << QByteArray("yes") << 284 << false;
        QTest::newRow("empty") << QByteArray("") << 284 << false;
        QTest::newRow("trailing junk") << QByteArray("12px") << 284 << false;
        // One above 2147483647. A value that doesn't fit 32 bits counts as unreadable and gives
        // the default; it is neither wrapped nor held to the limit. The minimum itself, two rows
        // down, still fits.
        QTest::newRow("above 32 bits") << QByteArray("2147483648") << 284 << false;
        QTest::newRow("below 32 bits") << QByteArray("-2147483649") << 284 << false;
        QTest::newRow("32-bit minimum") << QByteArray("-2147483648") << INT_MIN << true;
        QTest::newRow("long digits") << QByteArray(5000, '9') << 284 << false;
    }
    void valuesAreReadInThePlatformIntegerSyntax()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, width);
        QFETCH(bool, closed);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        // The same text goes into an integer key and a flag, so each row covers both kinds of
        // reading. There is no empty line before [Panel3]; reading doesn't need one.
        WriteAll(path, "[Options]\r\nWidth=" + value + "\r\n[Panel3]\r\nClosed=" + value + "\r\n");
        TTintoralOptions o(path);
        QCOMPARE(o.Width, width);
        QCOMPARE(o.Panel3Closed, closed);
    }

    void unknownSectionsAndKeysSurviveSaveAndNewOnesAreAppended()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        // Section and key names are matched without regard to case, so [OPTIONS] and x are the
        // known ones here.
        WriteAll(path, "[other]\r\nKey = some value\r\n; a note\r\n[OPTIONS]\r\nx=5\r\nTheme=dark\r\n");
        TTintoralOptions o(path);
        QCOMPARE(o.X, 5);
        o.X = 7;
        o.Panel2Closed = true;
        QVERIFY(o.Save());
        // Unknown lines come back byte for byte, with the spaces around "=" and the note. Known
        // names keep the file's spelling, and x changes in its place. Missing keys follow Theme at
        // the end of their section, missing sections come last, and colours are written in
        // decimal.
        QCOMPARE(ReadAll(path),
                 QByteArray("[other]\r\nKey = some value\r\n; a note\r\n\r\n"
                            "[OPTIONS]\r\nx=7\r\nTheme=dark\r\nY=150\r\nWidth=284\r\nHeight=639\r\n"
                            "Zoom=6\r\nPointSize=1\r\nGrid=0\r\nHiLite=1\r\nHiLiteColor=128\r\nGridColor=8388608\r\n"
                            "Hash=0\r\nMixerPage=Hex\r\nSmooth=0\r\nCopyFormat=hex\r\n\r\n"
                            "[Panel1]\r\nClosed=0\r\n\r\n[Panel2]\r\nClosed=1\r\n\r\n[Panel3]\r\nClosed=0\r\n\r\n"
                            "[Panel4]\r\nClosed=0\r\n\r\n[Panel5]\r\nClosed=0\r\n\r\n"));
    }

    void badFilesKeepWhatTheyCanAndSaveWellFormed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QByteArray>("kept");  // must still be in the saved file
        QTest::newRow("empty file") << QByteArray() << 200 << 150 << QByteArray();
        // Lines before the first header belong to no section, so X=1 isn't read. WellFormed wants
        // a header on the first line, so they can't stay at the top of the saved file either.
        QTest::newRow("no sections") << QByteArray("X=1\r\nY=2\r\n") << 200 << 150 << QByteArray();
        QTest::newRow("keys before the first section")
            << QByteArray("X=1\r\n[Options]\r\nY=2\r\n") << 200 << 2 << QByteArray();
        // The kept text ends with the empty line right after A=1, which shows that Y=2 has moved
        // up into the first [Options].
        QTest::newRow("duplicate sections join the first")
            << QByteArray("[Options]\r\nX=1\r\n[Other]\r\nA=1\r\n[options]\r\nY=2\r\n") << 1 << 2
            << QByteArray("[Other]\r\nA=1\r\n\r\n");
        QTest::newRow("LF only") << QByteArray("[Options]\nX=1\nY=2\n[Other]\nA=1\n") << 1 << 2
                                 << QByteArray("[Other]\r\nA=1\r\n");
        // A lone CR, a CRLF and a lone LF each end a line, and the last line needs no end at all.
        QTest::newRow("mixed line ends") << QByteArray("[Options]\rX=1\r\nY=2\n\n[Other]\rA=1") << 1 << 2
                                         << QByteArray("[Other]\r\nA=1\r\n");
        QTest::newRow("out of 32-bit range")
            << QByteArray("[Options]\r\nX=99999999999\r\nY=0x1FFFFFFFF\r\n") << 200 << 150 << QByteArray();
        QTest::newRow("very long line")
            << QByteArray("[Options]\r\nX=3\r\n[Other]\r\nA=" + QByteArray(200000, 'a') + "\r\n") << 3 << 150
            << QByteArray("A=" + QByteArray(200000, 'a') + "\r\n");
        // These bytes aren't valid UTF-8. They have to pass through undecoded, since a decoder
        // would replace them and the save would change the user's file.
        QTest::newRow("non-UTF-8 bytes kept as they are")
            << QByteArray("[Options]\r\nX=4\r\n[K\xE4se]\r\nN\xFF=\xC3\x28\r\n") << 4 << 150
            << QByteArray("[K\xE4se]\r\nN\xFF=\xC3\x28\r\n");
        // The mark has to be skipped, or the first line wouldn't start with a bracket and [Other]
        // would be lost as a section. WellFormed also shows that it isn't written back.
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[Other]\r\nA=1\r\n[Options]\r\nX=4\r\n")
                                               << 4 << 150 << QByteArray("[Other]\r\nA=1\r\n\r\n[Options]");
        QTest::newRow("unclosed bracket is a line") << QByteArray("[Options\r\nX=1\r\n") << 200 << 150
                                                    << QByteArray();
    }
    void badFilesKeepWhatTheyCanAndSaveWellFormed()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QByteArray, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        WriteAll(path, text);
        TTintoralOptions o(path);
        QCOMPARE(o.X, x);
        QCOMPARE(o.Y, y);
        QVERIFY(o.Save());
        const QByteArray saved = ReadAll(path);
        // The message is cut to 200 bytes because one row holds a line of 200000.
        QVERIFY2(WellFormed(saved), saved.left(200).constData());
        QVERIFY(saved.contains(kept));
        QVERIFY(saved.contains("[Options]\r\n") || saved.contains("[options]\r\n"));
        // Reading the saved file gives the same image again.
        QCOMPARE(TIniImage(saved).ToBytes(), saved);
        TTintoralOptions again(path);
        QCOMPARE(again.X, x);
        QCOMPARE(again.Y, y);
    }

    void failedSaveLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        // Over 4000 bytes, far more than the limit of 64 set below, so the new content can't be
        // written in full.
        const QByteArray old = "[Options]\r\nX=1\r\n[Note]\r\nText=" + QByteArray(4000, 'n') + "\r\n";
        WriteAll(path, old);
        TTintoralOptions o(path);
        o.X = 42;
        {
            // The limit lives only in this block, so it covers Save and not the reading that
            // follows.
            TFileSizeLimit full(64);
            QVERIFY(!o.Save());
        }
        QVERIFY2(!o.SaveError().isEmpty(), "a failed write says why");
        QCOMPARE(ReadAll(path), old);
        // Nothing else may be left in the folder, such as a half-written temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Tintoral.ini"});
    }

    void fileThatWouldGrowPastTheBoundIsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        // Read within the bound, but every section gains a CRLF and an empty line when written.
        QByteArray text = "[Options]\nX=5\n";
        // Short names make the growth large: "[a]\n" has 4 bytes and is written as "[a]\r\n\r\n"
        // with 7. Stopping 16 bytes early leaves room for the last header, so the input itself
        // stays within the bound and is read.
        for (int i = 0; text.size() < TTintoralOptions::MaxFileSize - 16; ++i)
            text += "[" + QByteArray::number(i, 36) + "]\n";
        WriteAll(path, text);
        TTintoralOptions o(path);
        QCOMPARE(o.X, 5);
        o.X = 6;
        QVERIFY(!o.Save());
        QVERIFY(!o.SaveError().isEmpty());
        QCOMPARE(ReadAll(path), text);
    }

    void saveIntoMissingFolderFailsQuietly()
    {
        QTemporaryDir dir;
        TTintoralOptions o(dir.filePath("gone/Tintoral.ini"));
        // The missing folder isn't noticed on reading. It shows only when Save fails, and
        // SaveError then gives the reason.
        QVERIFY(o.Writable());
        QVERIFY(!o.Save());
        QVERIFY(!o.SaveError().isEmpty());
    }

    void duplicateOptionsAndKeysTakeTheNewValueInEveryOccurrence()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        // Once the two sections are joined, Options holds X three times, as 1, 9 and 5. The X of
        // [Other] must not be touched.
        WriteAll(path, "[Options]\r\nX=1\r\nx=9\r\n[Other]\r\nX=3\r\n[options]\r\nX=5\r\nY=2\r\n");
        TTintoralOptions o(path);
        QCOMPARE(o.X, 1);  // the first occurrence counts
        QCOMPARE(o.Y, 2);
        o.X = 7;
        QVERIFY(o.Save());
        // The later [options] joins the first, as it always did; every X of it is 7, the other section's stays.
        QVERIFY(ReadAll(path).startsWith("[Options]\r\nX=7\r\nx=7\r\nX=7\r\nY=2\r\nWidth=284\r\n"));
        QVERIFY(ReadAll(path).contains("[Other]\r\nX=3\r\n"));
    }

    void refusedFilesGiveDefaultsAndAreNeverWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray options = "[Options]\r\nX=5\r\n";
        QTest::newRow("over the size bound")
            << "file" << QByteArray(options + "[Pad]\r\n" + QByteArray(TTintoralOptions::MaxFileSize, 'p'));
        // An octal escape takes at most three digits, so \000 is the NUL and the 2 after it is a
        // character of its own.
        QTest::newRow("NUL without a byte order mark") << "file" << Literal("[Options]\r\nX=1\0002\r\nY=5\r\n");
        // The literal is split before the 5 because \05 would be read as one escape. The last two
        // bytes are U+D800, the first half of a surrogate pair without its second.
        QTest::newRow("UTF-16 with a lone surrogate")
            << "file" << Literal("\xFF\xFE[\0O\0]\0\r\0\n\0X\0=\0" "5\0\x00\xD8");
        QTest::newRow("UTF-16 of odd length") << "file" << Literal("\xFF\xFE[\0O\0]");
        QTest::newRow("directory") << "directory" << QByteArray();
        QTest::newRow("FIFO") << "fifo" << QByteArray();
        QTest::newRow("link to an endless device") << "link:/dev/zero" << QByteArray();
        QTest::newRow("link to nothing readable") << "link:/dev/null" << QByteArray();
    }
    void refusedFilesGiveDefaultsAndAreNeverWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        MakeFile(path, kind, bytes);
        const QFileInfo before(path);
        TTintoralOptions o(path);  // a FIFO would block here if it were opened for reading
        QCOMPARE(o.X, 200);
        QCOMPARE(o.Height, 639);
        QVERIFY(!o.Writable());
        o.X = 42;
        QVERIFY(!o.Save());
        // Refusing isn't a failed write: Save returns false, but there is no error to report. The
        // tests with a failing disk or folder expect a message instead.
        QVERIFY(o.SaveError().isEmpty());
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        if (kind == "file") {
            QCOMPARE(ReadAll(path), bytes);
            QCOMPARE(after.lastModified(), before.lastModified());
        }
        // QDir::System is needed for the FIFO to appear in the list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Tintoral.ini"});
    }

    void utf16FilesAreReadAndWrittenBackAsUtf16_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("little-endian") << int(QStringConverter::Utf16LE);
        QTest::newRow("big-endian") << int(QStringConverter::Utf16BE);
    }
    void utf16FilesAreReadAndWrittenBackAsUtf16()
    {
        QFETCH(int, order);
        const auto encoding = QStringConverter::Encoding(order);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        // The second character outside ASCII lies beyond the basic plane and takes a surrogate
        // pair in UTF-16, so a valid pair must be accepted where a lone half is refused.
        const QString text = QString::fromUtf8("[K\xC3\xA4se]\r\nSorte=\xF0\x9F\xA7\x80\r\n[Options]\r\nX=5\r\nHeight=600\r\n");
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        WriteAll(path, encode(text));
        TTintoralOptions o(path);
        QCOMPARE(o.X, 5);
        QCOMPARE(o.Height, 600);
        QVERIFY(o.Writable());
        o.X = 9;
        QVERIFY(o.Save());
        const QByteArray saved = ReadAll(path);
        QVERIFY(saved.startsWith(order == int(QStringConverter::Utf16LE) ? "\xFF\xFE" : "\xFE\xFF"));
        QStringDecoder decode(encoding);
        // The two bytes of the byte order mark are skipped before decoding. The conversion to
        // QString runs the decoder, so hasError() means something only after this line.
        const QString back = decode(QByteArrayView(saved).sliced(2));
        QVERIFY(!decode.hasError());
        QVERIFY2(back.startsWith(QString::fromUtf8("[K\xC3\xA4se]\r\nSorte=\xF0\x9F\xA7\x80\r\n\r\n[Options]\r\nX=9\r\nHeight=600\r\n")),
                 qPrintable(back));
        QCOMPARE(TTintoralOptions(path).X, 9);
    }

    void hundredThousandSectionsReadAndWriteBack()
    {
        QByteArray text;
        // Every hundredth section, S99 to S99999, has a key k holding its own number; the others
        // are empty.
        for (int i = 0; i < 100000; ++i)
            text += "[S" + QByteArray::number(i) + (i % 100 == 99 ? "]\nk=" + QByteArray::number(i) + "\n" : "]\n");
        text += "[Options]\nX=77\n";
        QVERIFY(text.size() < TTintoralOptions::MaxFileSize);
        TIniImage image(text);
        QCOMPARE(image.ReadInteger("Options", "X", 0), 77);
        QCOMPARE(image.ReadInteger("s99999", "K", 0), 99999);
        // S50000 has no key yet, so this write adds one in the middle of the image rather than
        // replacing a value.
        image.WriteInteger("S50000", "k", -1);
        const TIniImage again(image.ToBytes());
        QCOMPARE(again.ReadInteger("S50000", "k", 0), -1);
        QCOMPARE(again.ToBytes(), image.ToBytes());
    }

    void viewKeysReadHeldToTheControlsAndWriteBack_data()
    {
        QTest::addColumn<QByteArray>("keys");  // lines of [Options] besides X and Theme
        QTest::addColumn<QString>("view");
        const auto none = [](TViewOptions&) {};
        QTest::newRow("absent, as in a file of today") << QByteArray() << ViewWith(none);
        QTest::newRow("present")
            << QByteArray("Zoom=20\r\nPointSize=5\r\nGrid=1\r\nHiLite=0\r\nHiLiteColor=0x00FF00\r\nGridColor=255\r\n"
                          "Hash=1\r\nMixerPage=Sliders\r\nSmooth=1\r\nCopyFormat=oklch\r\n")
            << ViewWith([](TViewOptions& v) {
                   // The values go in by position, in the order of the keys above; changing the
                   // order of the fields in TViewOptions would upset this row.
                   v = {20, 5, true, false, 0x00FF00, 255, true, "Sliders", true, "oklch"};
               });
        // A known name is matched without regard to case and then held in its standard spelling.
        QTest::newRow("names in another case") << QByteArray("mixerpage=rainbow\r\nCOPYFORMAT=HSL\r\n")
                                               << ViewWith([](TViewOptions& v) { v.MixerPage = "Rainbow"; v.CopyFormat = "hsl"; });
        QTest::newRow("unknown page and format")
            << QByteArray("MixerPage=Palettes\r\nCopyFormat=cmyk\r\n") << ViewWith(none);
        QTest::newRow("zoom 0 and point 0") << QByteArray("Zoom=0\r\nPointSize=0\r\n")
                                            << ViewWith([](TViewOptions& v) { v.Zoom = 2; });
        // A value between two steps goes to the next higher one: zoom 7 becomes 8 and point size 2
        // becomes 3.
        QTest::newRow("zoom and point between steps go up") << QByteArray("Zoom=7\r\nPointSize=2\r\n")
                                                            << ViewWith([](TViewOptions& v) { v.Zoom = 8; v.PointSize = 3; });
        QTest::newRow("zoom 35, point 4") << QByteArray("Zoom=35\r\nPointSize=4\r\n")
                                          << ViewWith([](TViewOptions& v) { v.Zoom = 36; v.PointSize = 5; });
        // Numbers that parse but lie outside the range are held to its nearest end, unlike
        // unreadable ones, which give the default. 16777216 is one more than 0xFFFFFF.
        QTest::newRow("above the ranges") << QByteArray("Zoom=99\r\nPointSize=9\r\nHiLiteColor=16777216\r\nGridColor=2147483647\r\n")
                                          << ViewWith([](TViewOptions& v) { v.Zoom = 36; v.PointSize = 5; v.HiLiteColor = v.GridColor = 0xFFFFFF; });
        QTest::newRow("below the ranges") << QByteArray("Zoom=-7\r\nPointSize=-1\r\nHiLiteColor=-1\r\nGridColor=-2147483648\r\n")
                                          << ViewWith([](TViewOptions& v) { v.Zoom = 2; v.HiLiteColor = v.GridColor = 0; });
        // The fallback is each key's own default and not 0: HiLite=yes leaves HiLite on, while
        // Grid=yes leaves the grid off.
        QTest::newRow("unparsable values give the defaults")
            << QByteArray("Zoom=big\r\nGrid=yes\r\nHiLite=yes\r\nHiLiteColor=#FF0000\r\nSmooth=\r\n") << ViewWith(none);
    }
    void viewKeysReadHeldToTheControlsAndWriteBack()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, view);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        WriteAll(path, "[Options]\r\nX=5\r\nTheme=dark\r\n" + keys);
        TTintoralOptions o(path);
        QCOMPARE(Summary(o.View), view);
        QCOMPARE(o.X, 5);
        QVERIFY(o.Save());
        const QByteArray saved = ReadAll(path);
        QVERIFY(saved.contains("\r\nTheme=dark\r\n"));
        // Written as read and held: the next start reads the same.
        TTintoralOptions again(path);
        QCOMPARE(Summary(again.View), view);
        QVERIFY(again.View == o.View);
        // The file gets the held value, not the one it had: Zoom=99 is saved as 36.
        QCOMPARE(TIniImage(saved).ReadInteger("Options", "Zoom", 0), o.View.Zoom);
    }

    void storedPlacementIsWhatSaveWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tintoral.ini");
        TTintoralOptions o(path);
        // The braces give the closed flags from Panel1 to Panel5, so the second and fifth are
        // closed. The negative X must survive as it is.
        o.StorePlacement(TWindowPlacement{-5, 7, 300, 600, {false, true, false, false, true}});
        QVERIFY(o.Save());
        TTintoralOptions again(path);
        QCOMPARE(again.X, -5);
        QCOMPARE(again.Y, 7);
        QCOMPARE(again.Width, 300);
        QCOMPARE(again.Height, 600);
        QVERIFY(again.Panel2Closed && again.Panel5Closed && !again.Panel1Closed);
    }
};

QTEST_APPLESS_MAIN(tst_TintoralOptions)
#include "tst_TintoralOptions.moc"
