// The default font's glyphs from the glyph table made for the page (glyph_table.h): the same
// pixels as the device's FreeType glyphs, without a font file or a font engine in the page.
#include <strings.h>
#include <algorithm>
#include <cstdio>

#include "platform/drawing/drawing_state.h"
#include "platform/drawing/glyph_table.h"

namespace platform {

namespace {

constexpr char kTableFamily[] = "Unifont";
bool loaded = false;

const GlyphTableEntry* EntryOf(char32_t codePoint) {
  const GlyphTableEntry* end = kGlyphTable + kGlyphTableSize;
  const GlyphTableEntry* entry =
      std::lower_bound(kGlyphTable, end, codePoint,
                       [](const GlyphTableEntry& e, char32_t c) { return e.codePoint < c; });
  return entry != end && entry->codePoint == codePoint ? entry : nullptr;
}

}  // namespace

bool LoadFontByFamily(const char* family) {
  if (strcasecmp(family, kTableFamily) != 0) {
    std::fprintf(stderr, "tanvorell: font family \"%s\" is not in this page (only %s)\n", family,
                 kTableFamily);
    return false;
  }
  loaded = true;
  ForgetCachedGlyphs();
  return true;
}

bool LoadDefaultFont() {
  return loaded || LoadFontByFamily(kTableFamily);
}

void UnloadDefaultFont() {
  loaded = false;
  ForgetCachedGlyphs();
}

bool GlyphSourceReady() {
  return loaded;
}

bool HasGlyph(char32_t codePoint) {
  const GlyphTableEntry* entry = loaded ? EntryOf(codePoint) : nullptr;
  return entry != nullptr && entry->ownGlyph;
}

Glyph RenderGlyph(char32_t codePoint) {
  if (!loaded) return {};
  const GlyphTableEntry* entry = EntryOf(codePoint);
  return entry != nullptr ? entry->glyph : kGlyphOfMissing;
}

// The table asks nothing of the heap.
long FontMemoryRequests() {
  return 0;
}

}  // namespace platform
