// Where the default font's glyphs come from: FreeType on the device (freetype_glyphs.cpp), or
// a table rendered from the same font by that code ahead of time (the browser page's
// platform/web/table_glyphs.cpp). The text drawing (text.cpp) caches what a source gives it.
// The source also supplies the font functions of font.h.
#pragma once

#include <cstdint>

#include "platform/drawing/font.h"

namespace platform {

// A glyph as it stands in its 16 x 16 cell of a line: bit 15 - c of cellRows[r] is the pixel in
// column c and row r of the cell, counted from the pen position and the top of the line.
struct Glyph {
  std::int32_t advance = 0;
  std::uint16_t cellRows[kLineHeight] = {};
};

// True while a default font is loaded.
bool GlyphSourceReady();
// The glyph of a character in the loaded font; a glyph that cannot be rendered comes back
// empty, with no width.
Glyph RenderGlyph(char32_t codePoint);

// The text drawing's cache of rendered glyphs; a source empties it when its font changes.
void ForgetCachedGlyphs();

}  // namespace platform
