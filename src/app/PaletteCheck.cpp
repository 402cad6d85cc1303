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
