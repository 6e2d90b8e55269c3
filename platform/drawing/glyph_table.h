// The default font's glyphs as a table compiled into the browser page: rendered ahead of time,
// by the device's FreeType glyph source, for every character the program's resources and the
// page's typing can show (tanvorell-glyph-table writes the table's source).
#pragma once

#include "platform/drawing/glyph_source.h"

namespace platform {

struct GlyphTableEntry {
  char32_t codePoint;
  bool ownGlyph;  // the font has a glyph of its own for the character
  Glyph glyph;
};

// Sorted by code point.
extern const GlyphTableEntry kGlyphTable[];
extern const int kGlyphTableSize;
// What the font draws for a character it has no glyph for, and for one the table lacks.
extern const Glyph kGlyphOfMissing;

}  // namespace platform
