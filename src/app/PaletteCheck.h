#pragma once
// A streaming pass over the raw bytes of a palette file before a document is built from them.
#include <QByteArray>

// Larger files are refused: a palette file of this size already holds tens of thousands of palettes.
constexpr qsizetype MaxPaletteFileSize = 16 * 1024 * 1024;
// The document builder is quadratic in depth and the writer recursive; real files nest two or three levels.
constexpr int MaxPaletteDepth = 256;

// True when the bytes are well-formed XML the document builder can take safely: no entity
// declarations, no unresolved entity references, nesting within MaxPaletteDepth, size within
// MaxPaletteFileSize, and correctly encoded (invalid UTF-8 and NUL are refused).
bool PaletteBytesAcceptable(const QByteArray& Bytes);
