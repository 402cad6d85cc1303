#include "PaletteCheck.h"

#include <QSet>
#include <QXmlStreamReader>

namespace {

// The reader lets some instruction targets through right before "?>" that it refuses once the
// writer has put a space after them; ask the reader itself how it reads the written form.
bool TargetReadsBack(QStringView target)
{
    static QSet<QString> known;
    const QString t = target.toString();
    if (known.contains(t))
        return true;
    QXmlStreamReader r(QStringLiteral("<?") + t + QStringLiteral(" x?><r/>"));
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        return false;
    if (known.size() < 256)
        known.insert(t);
    return true;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Counts every "=" before a quote between one "<" and the next, an upper bound of each element's
// attributes, since no "<" stands inside a tag: the reader's own count comes too late to bound its
// work. Fails on NUL, which no UTF-8 palette file holds.
TPaletteRefusal AttributesBounded(const QByteArray& Bytes)
{
    const qsizetype n = Bytes.size();
    const char* p = Bytes.constData();
    int inTag = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '<') {
            inTag = 0;
        } else if (c == '\0') {
            return TPaletteRefusal::NotUtf8;
        } else if (c == '=') {
            qsizetype j = i + 1;
            while (j < n && IsSpace(p[j]))
                ++j;
            if (j < n && (p[j] == '"' || p[j] == '\'') && ++inTag > MaxPaletteAttributes)
                return TPaletteRefusal::TooManyAttributes;
        }
    }
    return TPaletteRefusal::None;
}

TPaletteCheck Refused(TPaletteRefusal why, qint64 line = 0)
{
    TPaletteCheck c;
    c.Refusal = why;
    c.Line = line;
    return c;
}

}  // namespace

TPaletteCheck TPaletteChecker::CheckBytes(const QByteArray& Bytes)
{
    if (Bytes.size() > MaxPaletteFileSize)
        return Refused(TPaletteRefusal::TooLarge);
    if (const TPaletteRefusal r = AttributesBounded(Bytes); r != TPaletteRefusal::None)
        return Refused(r);
    // The reader's work on attribute-list declarations is quadratic in their size; palette files need none.
    if (Bytes.contains("<!ATTLIST"))
        return Refused(TPaletteRefusal::AttributeList);
    return {};
}

bool TPaletteChecker::Refuse(TPaletteRefusal Why, const QXmlStreamReader& Reader)
{
    FResult = Refused(Why, Reader.lineNumber());
    return false;
}

bool TPaletteChecker::Token(const QXmlStreamReader& r)
{
    const QXmlStreamReader::TokenType token = r.tokenType();
    if (token == QXmlStreamReader::StartElement)
        Nodes += 1 + r.attributes().size();
    // The document drops white space between elements (and the writer adds some after comments).
    else if (token != QXmlStreamReader::EndElement && !(r.isWhitespace() && !r.isCDATA()))
        ++Nodes;
    if (Nodes > MaxPaletteNodes)
        return Refuse(TPaletteRefusal::TooManyNodes, r);
    switch (token) {
    case QXmlStreamReader::DTD:
        // Entity expansion is bounded per entity only, so any declared entity is refused.
        if (!r.entityDeclarations().isEmpty() || r.text().contains(QLatin1String("ENTITY")))
            return Refuse(TPaletteRefusal::EntityDeclaration, r);
        break;
    case QXmlStreamReader::EntityReference:
        return Refuse(TPaletteRefusal::EntityReference, r);
    case QXmlStreamReader::ProcessingInstruction:
        if (!TargetReadsBack(r.processingInstructionTarget()))
            return Refuse(TPaletteRefusal::InstructionTarget, r);
        break;
    case QXmlStreamReader::StartElement:
        SawRoot = true;
        // A palette may be given colour children when stored, so it must leave them room.
        if (++Depth + (r.name() == QLatin1String("Palette") ? 1 : 0) > MaxPaletteDepth)
            return Refuse(TPaletteRefusal::TooDeep, r);
        break;
    case QXmlStreamReader::EndElement:
        --Depth;
        break;
    default:
        break;
    }
    return true;
}

TPaletteCheck TPaletteChecker::Finish(const QXmlStreamReader& r)
{
    if (!FResult.Accepted())
        return FResult;
    if (r.hasError()) {
        FResult = Refused(TPaletteRefusal::NotWellFormed, r.lineNumber());
        FResult.Message = r.errorString();
    } else if (!SawRoot) {
        FResult = Refused(TPaletteRefusal::NoRoot);
    }
    return FResult;
}

TPaletteCheck CheckPaletteBytes(const QByteArray& Bytes)
{
    if (const TPaletteCheck early = TPaletteChecker::CheckBytes(Bytes); !early.Accepted())
        return early;
    QXmlStreamReader r(Bytes);
    // Same reading as the document's, which runs without namespace processing.
    r.setNamespaceProcessing(false);
    TPaletteChecker checker;
    while (!r.atEnd()) {
        r.readNext();
        if (!checker.Token(r))
            break;
    }
    return checker.Finish(r);
}

QString TPaletteCheck::Reason() const
{
    const QString at = Line > 0 ? QStringLiteral(" at line %1").arg(Line) : QString();
    switch (Refusal) {
    case TPaletteRefusal::None: return QString();
    case TPaletteRefusal::TooLarge: return QStringLiteral("is too large: over %1 MiB").arg(MaxPaletteFileSize >> 20);
    case TPaletteRefusal::NotWellFormed: return QStringLiteral("is not well-formed%1: %2").arg(at, Message);
    case TPaletteRefusal::NoRoot: return QStringLiteral("holds no palettes: it has no root element");
    case TPaletteRefusal::NotUtf8: return QStringLiteral("is not UTF-8 text (it holds NUL bytes)");
    case TPaletteRefusal::EntityDeclaration: return QStringLiteral("is refused: it declares entities%1").arg(at);
    case TPaletteRefusal::EntityReference: return QStringLiteral("is refused: it refers to an entity%1").arg(at);
    case TPaletteRefusal::AttributeList: return QStringLiteral("is refused: it declares attribute lists");
    case TPaletteRefusal::TooDeep:
        return QStringLiteral("is refused: its elements nest deeper than %1 levels%2").arg(MaxPaletteDepth).arg(at);
    case TPaletteRefusal::TooManyAttributes:
        return QStringLiteral("is refused: an element has more than %1 attributes").arg(MaxPaletteAttributes);
    case TPaletteRefusal::TooManyNodes:
        return QStringLiteral("is refused: it holds more than %1 elements and attributes").arg(MaxPaletteNodes);
    case TPaletteRefusal::InstructionTarget:
        return QStringLiteral("is refused: a processing instruction%1 could not be written back").arg(at);
    }
    return QString();
}
