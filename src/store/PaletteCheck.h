#pragma once
// A streaming pass over the raw bytes of a palette file before a document is built from them.
#include <QByteArray>

// Larger files are refused: a palette file of this size already holds tens of thousands of palettes.
constexpr qsizetype MaxPaletteFileSize = 16 * 1024 * 1024;
// The document builder is quadratic in depth and the writer recursive; real files nest two or three levels.
constexpr int MaxPaletteDepth = 256;
// The reader checks an element's attributes against each other, so their number must stay small.
constexpr int MaxPaletteAttributes = 64;
// The document builder takes up to a few kilobytes per node; a palette counts the nodes a store may give it.
constexpr int MaxPaletteNodes = 1 << 19;
constexpr int PaletteStoreNodes = 32;

// True when the bytes are well-formed XML the document builder can take safely: no entity or
// attribute-list declarations, no unresolved entity references, nesting within MaxPaletteDepth, size within
// MaxPaletteFileSize, attributes and nodes within their bounds, and correctly encoded (invalid UTF-8,
// NUL and so UTF-16 are refused).
bool PaletteBytesAcceptable(const QByteArray& Bytes);
