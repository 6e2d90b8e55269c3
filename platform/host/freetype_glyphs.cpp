// The default font's glyphs from FreeType: the font's file found by font_file.h, each glyph
// rendered without anti-aliasing into its cell of a line.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstdio>
#include <cstdlib>

#include "platform/drawing/drawing_state.h"
#include "platform/drawing/glyph_source.h"
#include "platform/host/font_file.h"

namespace platform {

namespace {

constexpr int kPixelSize = kLineHeight;

struct Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::int32_t ascent = 0;  // pixel rows from the top of a line to the baseline
};

Font font;

// FreeType's memory goes through these, so that tests can see that drawing cached glyphs asks
// FreeType for nothing.
long fontMemoryRequests = 0;
void* FontAllocate(FT_Memory, long size) {
  ++fontMemoryRequests;
  return std::malloc(static_cast<std::size_t>(size));
}
void FontFree(FT_Memory, void* block) {
  std::free(block);
}
void* FontReallocate(FT_Memory, long, long newSize, void* block) {
  ++fontMemoryRequests;
  return std::realloc(block, static_cast<std::size_t>(newSize));
}
FT_MemoryRec_ fontMemory{nullptr, FontAllocate, FontFree, FontReallocate};

}  // namespace

Glyph RenderGlyph(char32_t codePoint) {
  Glyph glyph;
  if (font.face == nullptr) return glyph;
  const FT_UInt glyphIndex = FT_Get_Char_Index(font.face, codePoint);
  if (FT_Load_Glyph(font.face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    return glyph;  // drawn as nothing, with no width
  }
  const FT_GlyphSlot slot = font.face->glyph;
  glyph.advance = static_cast<std::int32_t>(slot->advance.x >> 6);
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int cellRow = font.ascent - slot->bitmap_top + static_cast<int>(row);
    if (cellRow < 0 || cellRow >= kPixelSize) continue;
    const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int cellColumn = slot->bitmap_left + static_cast<int>(column);
      if (cellColumn < 0 || cellColumn >= kPixelSize) continue;
      const bool set = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                           ? (bits[column / 8] & (0x80 >> (column % 8))) != 0
                           : bits[column] >= 128;
      if (set) glyph.cellRows[cellRow] |= static_cast<std::uint16_t>(0x8000 >> cellColumn);
    }
  }
  return glyph;
}

bool GlyphSourceReady() {
  return font.face != nullptr;
}

bool LoadFontByFamily(const char* family) {
  char path[4096] = {};
  int faceIndex = 0;
  if (!FindFontFile(family, path, sizeof path, faceIndex)) return false;

  if (font.library == nullptr) {
    if (FT_New_Library(&fontMemory, &font.library) == 0) {
      FT_Add_Default_Modules(font.library);
    } else {
      font.library = nullptr;
    }
  }
  if (font.library == nullptr) {
    std::fprintf(stderr, "tanvorell: FreeType cannot be set up; no text can be drawn\n");
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(font.library, path, faceIndex, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
    if (face != nullptr) FT_Done_Face(face);
    std::fprintf(stderr, "tanvorell: font file %s cannot be read\n", path);
    return false;
  }
  if (font.face != nullptr) FT_Done_Face(font.face);
  font.face = face;
  font.ascent = static_cast<std::int32_t>(face->size->metrics.ascender >> 6);
  ForgetCachedGlyphs();
  return true;
}

bool LoadDefaultFont() {
  if (font.face != nullptr) return true;
  return LoadFontByFamily("Unifont");
}

void UnloadDefaultFont() {
  if (font.face != nullptr) FT_Done_Face(font.face);
  if (font.library != nullptr) FT_Done_Library(font.library);
  font = {};
  ForgetCachedGlyphs();
}

bool HasGlyph(char32_t codePoint) {
  return font.face != nullptr && FT_Get_Char_Index(font.face, codePoint) != 0;
}

long FontMemoryRequests() {
  return fontMemoryRequests;
}

}  // namespace platform
