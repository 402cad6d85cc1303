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

class QXmlStreamReader;

// The checks of a palette file made as a reader goes through it, so the document can run them in
// the pass that builds it: first CheckBytes on the raw bytes, then Token after every token.
class TPaletteChecker {
public:
    // What must be refused before any reader sees the bytes: size, attribute counts, NUL,
    // attribute-list declarations.
    static TPaletteCheck CheckBytes(const QByteArray& Bytes);
    // False once the file is refused; Result() then says why.
    bool Token(const QXmlStreamReader& Reader);
    // The verdict once the reader is through; a reader error makes the file not well-formed.
    TPaletteCheck Finish(const QXmlStreamReader& Reader);
    const TPaletteCheck& Result() const { return FResult; }

private:
    TPaletteCheck FResult;
    int Depth = 0;
    bool SawRoot = false;
    qsizetype Nodes = 0;
    bool Refuse(TPaletteRefusal Why, const QXmlStreamReader& Reader);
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
