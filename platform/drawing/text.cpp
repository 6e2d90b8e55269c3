// Text in the device's default font: FreeType glyphs, rendered without anti-aliasing once per
// character into a fixed cache, so that drawing a text again allocates nothing.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawing_state.h"
#include "platform/drawing/font.h"

namespace platform {

namespace {

constexpr int kPixelSize = kLineHeight;
constexpr std::uint32_t kTextColour = 0x000000;
constexpr std::uint32_t kTextBackground = 0xFFFFFF;

// A glyph as it stands in its 16 x 16 cell of a line: bit 15 - c of cellRows[r] is the pixel in
// column c and row r of the cell, counted from the pen position and the top of the line.
struct CachedGlyph {
  bool used = false;
  char32_t codePoint = 0;
  std::uint32_t glyphIndex = 0;
  std::int32_t advance = 0;
  std::uint16_t cellRows[kPixelSize] = {};
};

// Open addressing; kept at most three quarters full so that probes stay short.
constexpr int kGlyphCacheSize = 1024;
constexpr int kGlyphCacheLimit = kGlyphCacheSize * 3 / 4;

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
CachedGlyph glyphCache[kGlyphCacheSize];
int glyphsCached = 0;
CachedGlyph uncachedGlyph;  // used once the cache is full

void ClearGlyphCache() {
  for (CachedGlyph& glyph : glyphCache) glyph = {};
  glyphsCached = 0;
}

void RenderGlyph(char32_t codePoint, CachedGlyph& glyph) {
  glyph = {};
  glyph.used = true;
  glyph.codePoint = codePoint;
  glyph.glyphIndex = FT_Get_Char_Index(font.face, codePoint);
  if (FT_Load_Glyph(font.face, glyph.glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    return;  // drawn as nothing, with no width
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
}

const CachedGlyph& GlyphOf(char32_t codePoint) {
  unsigned slot = (static_cast<unsigned>(codePoint) * 2654435761u) % kGlyphCacheSize;
  while (glyphCache[slot].used) {
    if (glyphCache[slot].codePoint == codePoint) return glyphCache[slot];
    slot = (slot + 1) % kGlyphCacheSize;
  }
  if (glyphsCached >= kGlyphCacheLimit) {
    RenderGlyph(codePoint, uncachedGlyph);
    return uncachedGlyph;
  }
  RenderGlyph(codePoint, glyphCache[slot]);
  ++glyphsCached;
  return glyphCache[slot];
}

// Reads one character of UTF-16 text; a lone surrogate reads as the replacement character.
char32_t NextCodePoint(const WideChar*& text, const WideChar* end) {
  const char32_t first = *text++;
  if (first >= 0xD800 && first <= 0xDBFF && text != end && *text >= 0xDC00 && *text <= 0xDFFF) {
    const char32_t second = *text++;
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }
  if (first >= 0xD800 && first <= 0xDFFF) return 0xFFFD;
  return first;
}

const WideChar* TextEnd(const WideChar* text) {
  while (*text != 0) ++text;
  return text;
}

// In multi-line text a carriage return takes no room; a line feed ends the line.
int LineWidth(const WideChar* from, const WideChar* to, bool singleLine) {
  int width = 0;
  while (from != to) {
    const char32_t codePoint = NextCodePoint(from, to);
    if (!singleLine && codePoint == U'\r') continue;
    width += GlyphOf(codePoint).advance;
  }
  return width;
}

// One line with its pen at (x, y) in client pixels, its width already measured; `area` is the
// screen part of the text's rectangle that the context may touch.
void DrawLine(const DrawContext& context, const WideChar* from, const WideChar* to, bool singleLine,
              std::int32_t x, std::int32_t y, int width, const Rect& area) {
  FillScreenArea(Intersection(ScreenArea(context, {x, y, x + width, y + kLineHeight}), area),
                 kTextBackground);
  std::int32_t penX = x;
  while (from != to) {
    const char32_t codePoint = NextCodePoint(from, to);
    if (!singleLine && codePoint == U'\r') continue;
    const CachedGlyph& glyph = GlyphOf(codePoint);
    for (int row = 0; row < kPixelSize; ++row) {
      const std::uint16_t bits = glyph.cellRows[row];
      if (bits == 0) continue;
      const std::int32_t screenY = y + row + context.originY;
      if (screenY < area.top || screenY >= area.bottom) continue;
      for (int column = 0; column < kPixelSize; ++column) {
        if ((bits & (0x8000 >> column)) == 0) continue;
        const std::int32_t screenX = penX + column + context.originX;
        if (screenX < area.left || screenX >= area.right) continue;
        FillScreenArea({screenX, screenY, screenX + 1, screenY + 1}, kTextColour);
      }
    }
    penX += glyph.advance;
  }
}

}  // namespace

bool LoadFontByFamily(const char* family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    std::fprintf(stderr, "tanvorell: fontconfig cannot be set up; no text can be drawn\n");
    return false;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);

  // fontconfig always offers some font; only one of the family asked for will do.
  char path[4096] = {};
  int faceIndex = 0;
  bool found = false;
  if (match != nullptr) {
    FcChar8* matchedFamily = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &matchedFamily) == FcResultMatch; ++n) {
      if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family) == 0) found = true;
    }
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      std::snprintf(path, sizeof path, "%s", reinterpret_cast<const char*>(file));
      FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
    } else {
      found = false;
    }
    FcPatternDestroy(match);
  }
  FcConfigDestroy(config);
  if (!found) {
    std::fprintf(stderr, "tanvorell: font family \"%s\" not found by fontconfig (install %s)\n",
                 family, "fonts-unifont");
    return false;
  }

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
  ClearGlyphCache();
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
  ClearGlyphCache();
}

bool HasGlyph(char32_t codePoint) {
  return font.face != nullptr && FT_Get_Char_Index(font.face, codePoint) != 0;
}

long FontMemoryRequests() {
  return fontMemoryRequests;
}

int TextWidth(const WideChar* text, int length) {
  if (font.face == nullptr || text == nullptr) return 0;
  const WideChar* end = text;
  // The bound first: the character at `length` may lie past what the caller filled in.
  while ((length < 0 || end - text < length) && *end != 0) ++end;
  return LineWidth(text, end, true);
}

void DrawText(DrawContext* context, const WideChar* text, const Rect& rect, std::uint32_t format) {
  if (context == nullptr || text == nullptr || font.face == nullptr) return;
  const Rect area = ScreenArea(*context, rect);
  if (IsEmpty(area)) return;
  const bool singleLine = (format & kTextSingleLine) != 0;
  const WideChar* const end = TextEnd(text);

  std::int32_t y = rect.top;
  if (singleLine && (format & kTextBottom) != 0) {
    y = rect.bottom - kLineHeight;
  } else if (singleLine && (format & kTextVerticalCentre) != 0) {
    y = rect.top + (rect.bottom - rect.top - kLineHeight) / 2;
  }

  const WideChar* lineStart = text;
  while (true) {
    const WideChar* lineEnd = end;
    if (!singleLine) {
      lineEnd = lineStart;
      while (lineEnd != end && *lineEnd != u'\n') ++lineEnd;
    }
    const int width = LineWidth(lineStart, lineEnd, singleLine);
    std::int32_t x = rect.left;
    if ((format & kTextCentre) != 0) {
      x = rect.left + (rect.right - rect.left - width) / 2;
    } else if ((format & kTextRight) != 0) {
      x = rect.right - width;
    }
    DrawLine(*context, lineStart, lineEnd, singleLine, x, y, width, area);
    if (lineEnd == end) break;
    lineStart = lineEnd + 1;
    y += kLineHeight;
  }
}

}  // namespace platform
