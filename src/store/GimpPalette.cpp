/*
 * Turns a palette into GIMP palette text and such text back into a palette. Reading splits the
 * bytes at line feeds, then decodes and checks the lines in order, so that an error can carry its
 * line number. Header fields are taken until the first colour line; after that a line must be a
 * colour, a comment or blank. The first failure ends the read and discards what was gathered, so a
 * caller gets a whole palette or an error. Both directions clean names through the same helper.
 */
#include "GimpPalette.h"
#include "HTMLColors.h"
#include <QStringDecoder>
#include <algorithm>

namespace {

const QByteArray Magic = "GIMP Palette";

// A name as one line holds it, read or written alike: no breaks, tabs or other control characters.
QString OneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
    return line.trimmed();
}

// Tabs pass because they may separate the numbers from the name. A carriage return inside a line
// is refused, as only one at its end is removed beforehand.
bool HasControl(const QString& line)
{
    for (QChar c : line)
        if (c.category() == QChar::Other_Control && c != u'\t') return true;
    return false;
}

enum class TComponent { cpOk, cpNotNumber, cpOutOfRange };

// Decimal digits only; a sign or more digits than 255 takes is out of range.
TComponent Component(QStringView token, int& value)
{
    const bool negative = token.startsWith(u'-');
    // "-5" and "-0" are out of range, but a lone "-" is left empty here and counts as no number.
    if (negative) token = token.mid(1);
    if (token.isEmpty()) return TComponent::cpNotNumber;
    int v = 0;
    for (QChar c : token) {
        if (c < u'0' || c > u'9') return TComponent::cpNotNumber;
        // Holding at 256 keeps long input from overflowing while still marking it too large: "999"
        // goes 9, 99, 256.
        v = std::min(v * 10 + (c.unicode() - u'0'), 256);
    }
    if (negative || v > 255) return TComponent::cpOutOfRange;
    value = v;
    return TComponent::cpOk;
}

struct TReader {
    TGimpPaletteRead Result;

    bool Fail(int line, const QString& message)
    {
        // Drops the name and colours read so far and leaves Ok false.
        Result = TGimpPaletteRead();
        Result.ErrorLine = line;
        Result.Error = line > 0 ? QStringLiteral("Line %1: %2").arg(line).arg(message) : message;
        return false;
    }

    bool ColourLine(int n, const QString& line)
    {
        // Three whitespace-separated numbers, then the rest of the line is the name.
        qsizetype at = 0;
        int rgb[3];
        // For "255 128 0<TAB>Sky" the three passes take 255, 128 and 0, and at stops on the tab
        // before the name. A line with fewer numbers yields an empty token, which is no number.
        for (int& part : rgb) {
            while (at < line.size() && line[at].isSpace()) ++at;
            qsizetype end = at;
            while (end < line.size() && !line[end].isSpace()) ++end;
            const TComponent got = Component(QStringView(line).mid(at, end - at), part);
            if (got == TComponent::cpOutOfRange) return Fail(n, QStringLiteral("red, green and blue must be from 0 to 255"));
            if (got == TComponent::cpNotNumber)
                return Fail(n, QStringLiteral("expected red, green and blue as whole numbers, then a name"));
            at = end;
        }
        // Tested before appending, so exactly MaxGimpPaletteColors colours are accepted.
        if (Result.Palette.Colors.size() >= MaxGimpPaletteColors)
            return Fail(n, QStringLiteral("more than %1 colours").arg(MaxGimpPaletteColors));
        Result.Palette.Colors.append({RGB(rgb[0], rgb[1], rgb[2]), OneLine(line.mid(at))});
        return true;
    }

    bool Read(const QByteArray& bytes)
    {
        if (bytes.size() > MaxGimpPaletteSize)
            return Fail(0, QStringLiteral("The file is larger than %1 KB").arg(MaxGimpPaletteSize / 1024));
        QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        const QList<QByteArray> lines = text.split('\n');
        bool inHeader = true;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int n = int(i + 1);
            QByteArray raw = lines[i];
            if (raw.endsWith('\r')) raw.chop(1);
            // The piece after a final line end is no line.
            if (i == lines.size() - 1 && raw.isEmpty() && i > 0) break;
            // A new stateless decoder for each line reports a sequence cut off at the line's end
            // as an error of that line.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString line = utf8(raw);
            if (utf8.hasError()) return Fail(n, QStringLiteral("not valid UTF-8 text"));
            if (HasControl(line)) return Fail(n, QStringLiteral("holds a control character"));
            const QString trimmed = line.trimmed();
            if (n == 1) {
                // Empty input arrives here as one empty line and fails, instead of passing as an
                // empty palette.
                if (trimmed != QLatin1String(Magic)) return Fail(1, QStringLiteral("a GIMP palette begins with \"GIMP Palette\""));
                continue;
            }
            if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
            if (inHeader && trimmed.startsWith(QLatin1String("Name:"))) {
                // A repeated "Name:" line replaces the earlier name.
                Result.Palette.Name = OneLine(trimmed.mid(5));
                continue;
            }
            if (inHeader && trimmed.startsWith(QLatin1String("Columns:"))) {
                // The column count is checked but not kept in the result.
                bool ok = false;
                const int columns = trimmed.mid(8).trimmed().toInt(&ok);
                if (!ok || columns < 0 || columns > 256)
                    return Fail(n, QStringLiteral("Columns must be a whole number from 0 to 256"));
                continue;
            }
            // From here on a "Name:" or "Columns:" line is read as a colour and fails.
            inHeader = false;
            if (!ColourLine(n, line)) return false;
        }
        Result.Ok = true;
        return true;
    }
};

} // namespace

QByteArray WriteGimpPalette(const TGimpPalette& Palette)
{
    QString text = QLatin1String(Magic) + u'\n';
    text += QStringLiteral("Name: ") + OneLine(Palette.Name) + u'\n';
    for (const TGimpColor& c : Palette.Colors) {
        const QString name = OneLine(c.Name);
        // Numbers are padded to three places, so 255, 0, 7 becomes "255   0   7" and a tab.
        text += QString::asprintf("%3d %3d %3d\t", GetRValue(c.Color), GetGValue(c.Color), GetBValue(c.Color))
                + (name.isEmpty() ? ColorToHex(c.Color) : name) + u'\n';
    }
    return text.toUtf8();
}

TGimpPaletteRead ReadGimpPalette(const QByteArray& Bytes)
{
    TReader reader;
    // The returned flag can be ignored, since Result carries Ok and the error.
    reader.Read(Bytes);
    return reader.Result;
}
