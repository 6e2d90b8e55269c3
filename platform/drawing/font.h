// The device's default font, loaded and measured by the device itself and its own parts
// (soft-key bar, dialogs); the trainer only draws text through drawing.h.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

// Finds and loads the device's default font (GNU Unifont, 16 pixels, no anti-aliasing) at its
// fixed place or through fontconfig (font_file.h); true at once when it is already loaded. False,
// with a one-line message on standard error, when it is missing; the device then stops.
bool LoadDefaultFont();
// Loads the font of that family as the default font; false with a one-line message when
// neither its fixed place nor fontconfig has that family, and the font loaded before stays.
bool LoadFontByFamily(const char* family);
// Lets go of the default font, as the device does when it shuts down; text then draws nothing.
void UnloadDefaultFont();
// True when the default font has a glyph of its own for the character.
bool HasGlyph(char32_t codePoint);

// Text measuring for the device's own parts (soft-key bar, dialogs): width in pixels of the
// first `length` characters (all of them when negative, never past the terminator) drawn as one
// line. 0 without a font.
int TextWidth(const WideChar* text, int length);
inline constexpr int kLineHeight = 16;

// Glyphs for pictures the device draws beside its screen (the frame's strip): the pen advance
// of a character, and the character drawn in `colour` with its pen at (x, y) of `width` x
// `height` pixels in rows of `pitch` (clipped to them); both 0 without a font.
int GlyphAdvance(char32_t codePoint);
int DrawGlyphToPixels(char32_t codePoint, std::uint32_t* pixels, int pitch, int width, int height,
                      int x, int y, std::uint32_t colour);

}  // namespace platform
