// Drawing on a window's client area.
//
// Pixel rules (all coordinates are client pixels of the context's window; rectangles and boxes
// are half-open: left and top are covered, right and bottom are the first column and row not
// covered):
// - FillRect(left, top, right, bottom) covers columns left .. right - 1 and rows top .. bottom - 1.
//   An empty or inverted rectangle covers nothing.
// - DrawEllipse(box) draws the ellipse inscribed in the same half-open box. With w and h the
//   box's width and height, pixel (x, y) lies in the ellipse when its centre does:
//     (2x + 1 - left - right)^2 * h^2 + (2y + 1 - top - bottom)^2 * w^2 <= w^2 * h^2,
//   in integers. The ellipse's pixels are thus mirror-symmetric about both middle lines of the
//   box. A pixel of the ellipse with one of its four neighbours outside the ellipse is outline,
//   drawn with the selected pen; the other pixels are inside, drawn with the selected brush.
//   Boxes narrower or lower than 2 pixels draw nothing; a 2 x 2 box is its four pixels in the
//   pen's colour; a 3 x 3 box is all nine, the centre in the brush's colour; a 4 x 4 box leaves
//   its corners out and has a 2 x 2 inside. Boxes wider or higher than 32768 draw nothing.
// - DrawPolyline joins its points in order with the selected pen, one pixel wide, each segment a
//   Bresenham line; every pixel of every segment is drawn except the pixel of the very last
//   point (a closed polyline thus draws its corner once). Fewer than two points draw nothing.
// - DrawText draws black glyphs of the default font on an opaque white background behind the
//   glyphs: each line of text fills its line box, the line's width by 16 rows, with white, then
//   sets the glyph pixels black; the rest of the rectangle is left as it was. Lines break at
//   '\n' ('\r' takes no room), each line 16 rows below the one before; without kTextSingleLine
//   the first line is at the top of the rectangle and kTextBottom and kTextVerticalCentre have
//   no effect. With kTextSingleLine the text is one line, line feeds included as the font draws
//   them, at the top, or at top + (height - 16) / 2 (kTextVerticalCentre), or with its last row
//   on the rectangle's last row (kTextBottom). Horizontally a line starts at the left, or is
//   centred at left + (width - line width) / 2 (kTextCentre, truncated), or ends at the right
//   (kTextRight). A character the font lacks is drawn as the font's missing-glyph box.
//   Everything is clipped to the rectangle.
// Every drawing is clipped to the window's client area and, between BeginPaint and EndPaint, to
// the region that needed repainting. A null context draws nothing, and so does a context
// obtained for a null window (which is null).
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

// Text format flags, combinable.
inline constexpr std::uint32_t kTextCentre = 0x01;  // centred across the rectangle
inline constexpr std::uint32_t kTextRight = 0x02;
inline constexpr std::uint32_t kTextVerticalCentre = 0x04;  // single line only
inline constexpr std::uint32_t kTextBottom = 0x08;          // single line only
inline constexpr std::uint32_t kTextSingleLine = 0x20;

// Brushes and pens come from fixed pools; null once a pool is used up (a null brush or pen is
// never selected and fills nothing). Deleting null or the stock brush does nothing.
Brush* CreateSolidBrush(Rgb colour);
Pen* CreateSolidPen(Rgb colour);  // one pixel wide
void DeleteBrush(Brush* brush);
void DeletePen(Pen* pen);
// The stock white brush, used as a window class background.
Brush* WhiteStockBrush();

// A context for immediate drawing on the window's client area; release it before returning.
// Contexts come from a small fixed pool: null for a null window or when all are in use.
DrawContext* GetDrawContext(Window* window);
void ReleaseDrawContext(Window* window, DrawContext* context);

// Painting: the context is clipped to the region that needs repainting, which then counts as
// repainted (needsPaint cleared); with nothing to repaint it draws nothing. The window's class
// background is not drawn: invalidation never erases. For the main window (a top-level window)
// BeginPaint records the effect "paint".
DrawContext* BeginPaint(Window* window);
void EndPaint(Window* window, DrawContext* context);

// Marks a rectangle of the client area (null: all of it) as needing a repaint; the repaint comes
// as a paint message once the message queue is empty. `erase` is accepted and ignored. The
// rectangle is clipped to the client area and joined to what already awaits repainting (the
// smallest rectangle holding both). For a top-level window the effect
// "invalidate L T R B" is recorded with the rectangle as given.
void InvalidateRect(Window* window, const Rect* rect, bool erase);

// The default pen of a fresh context is black and its brush white.
void SelectBrush(DrawContext* context, Brush* brush);
void SelectPen(DrawContext* context, Pen* pen);

void FillRect(DrawContext* context, const Rect& rect, Brush* brush);
void DrawEllipse(DrawContext* context, const Rect& box);
void DrawPolyline(DrawContext* context, const PixelPoint* points, int count);
// Lines are broken at '\n'; glyphs are clipped to the rectangle. Nothing without a font.
void DrawText(DrawContext* context, const WideChar* text, const Rect& rect, std::uint32_t format);

}  // namespace platform
