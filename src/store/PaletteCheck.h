#pragma once
// A streaming pass over the raw bytes of a palette file before a document is built from them.
#include <QByteArray>
#include <QString>

// Larger files are refused: a palette file of this size already holds tens of thousands of palettes.
constexpr qsizetype MaxPaletteFileSize = 16 * 1024 * 1024;
// The reader's work grows with depth and the check of palette names walks the tree; real files nest
// two or three levels.
constexpr int MaxPaletteDepth = 256;
// The reader checks an element's attributes against each other, so their number must stay small.
constexpr int MaxPaletteAttributes = 64;
// Nodes and attributes together: a file at the size bound made of palettes and colours holds about
// 1.4 million, and the document keeps each in a few dozen bytes.
constexpr qsizetype MaxPaletteNodes = qsizetype(1) << 21;

enum class TPaletteRefusal {
    None,
    TooLarge,
    NotWellFormed,
    NoRoot,
    NotUtf8,
    EntityDeclaration,
    EntityReference,
    AttributeList,
    TooDeep,
    TooManyAttributes,
    TooManyNodes,
    InstructionTarget,
};

struct TPaletteCheck {
    TPaletteRefusal Refusal = TPaletteRefusal::None;
    qint64 Line = 0;   // where the reader stood, when it is known
    QString Message;   // the reader's own words for a file that is not well-formed
    bool Accepted() const { return Refusal == TPaletteRefusal::None; }
    // Why the file was refused, as one clause for the user ("is not well-formed at line 3: ...").
    QString Reason() const;
};

// Accepted when the bytes are well-formed XML the document can take safely: no entity or
// attribute-list declarations, no entity references, nesting within MaxPaletteDepth, size within
// MaxPaletteFileSize, attributes and nodes within their bounds, and correctly encoded (invalid
// UTF-8, NUL and so UTF-16 are refused).
TPaletteCheck CheckPaletteBytes(const QByteArray& Bytes);
inline bool PaletteBytesAcceptable(const QByteArray& Bytes)
{
    return CheckPaletteBytes(Bytes).Accepted();
}
