#include "PaletteCheck.h"

#include <QXmlStreamReader>

namespace {

// The reader lets some malformed instruction targets through that it refuses once written back.
bool PlainName(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool start = c.isLetter() || c == u'_' || c == u':';
        const bool inner = c.isLetterOrNumber() || c == u'-' || c == u'.' || c.isMark();
        if (!(start || (i > 0 && inner)))
            return false;
    }
    return true;
}

}  // namespace

bool PaletteBytesAcceptable(const QByteArray& Bytes)
{
    if (Bytes.size() > MaxPaletteFileSize)
        return false;
    QXmlStreamReader r(Bytes);
    // Same reading as the document builder's, which runs without namespace processing.
    r.setNamespaceProcessing(false);
    int depth = 0;
    bool sawRoot = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            // Entity expansion is bounded per entity only, so any declared entity is refused.
            if (!r.entityDeclarations().isEmpty() || r.text().contains(QLatin1String("ENTITY")))
                return false;
            break;
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::ProcessingInstruction:
            if (!PlainName(r.processingInstructionTarget()))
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
