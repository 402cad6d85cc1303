#include "PaletteCheck.h"

#include <QXmlStreamReader>

namespace {

// The reader lets some instruction targets through right before "?>" that it refuses once the
// writer has put a space after them; ask the reader itself how it reads the written form.
bool TargetReadsBack(QStringView target)
{
    QXmlStreamReader r(QStringLiteral("<?") + target.toString() + QStringLiteral(" x?><r/>"));
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Counts every "=" before a quote between one "<" and the next, an upper bound of each element's
// attributes, since no "<" stands inside a tag: the reader's own count comes too late to bound its work.
bool AttributesBounded(const QByteArray& Bytes)
{
    const qsizetype n = Bytes.size();
    int inTag = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = Bytes[i];
        if (c == '<') {
            inTag = 0;
        } else if (c == '\0') {
            // UTF-16 or UTF-32, whose markup this byte count cannot see (a NUL is refused anyway).
            return false;
        } else if (c == '=') {
            qsizetype j = i + 1;
            while (j < n && IsSpace(Bytes[j]))
                ++j;
            if (j < n && (Bytes[j] == '"' || Bytes[j] == '\'') && ++inTag > MaxPaletteAttributes)
                return false;
        }
    }
    return true;
}

}  // namespace

bool PaletteBytesAcceptable(const QByteArray& Bytes)
{
    if (Bytes.size() > MaxPaletteFileSize || !AttributesBounded(Bytes))
        return false;
    // The reader's work on attribute-list declarations is quadratic in their size; palette files need none.
    if (Bytes.contains("<!ATTLIST"))
        return false;
    QXmlStreamReader r(Bytes);
    // Same reading as the document builder's, which runs without namespace processing.
    r.setNamespaceProcessing(false);
    int depth = 0;
    bool sawRoot = false;
    qsizetype nodes = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::StartElement)
            nodes += 1 + r.attributes().size() + (r.name() == QLatin1String("Palette") ? PaletteStoreNodes : 0);
        // The builder drops white space between elements (and the writer adds some after comments).
        else if (token != QXmlStreamReader::EndElement && !(r.isWhitespace() && !r.isCDATA()))
            ++nodes;
        if (nodes > MaxPaletteNodes)
            return false;
        switch (token) {
        case QXmlStreamReader::DTD:
            // Entity expansion is bounded per entity only, so any declared entity is refused.
            if (!r.entityDeclarations().isEmpty() || r.text().contains(QLatin1String("ENTITY")))
                return false;
            break;
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::ProcessingInstruction:
            if (!TargetReadsBack(r.processingInstructionTarget()))
                return false;
            break;
        case QXmlStreamReader::StartElement:
            sawRoot = true;
            // A palette may be given colour children when stored, so it must leave them room.
            if (++depth + (r.name() == QLatin1String("Palette") ? 1 : 0) > MaxPaletteDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !r.hasError() && sawRoot;
}
