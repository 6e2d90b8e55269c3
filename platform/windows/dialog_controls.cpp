// The controls of a dialog: static texts, and the entry field that takes typed characters,
// deletes one with the backspace character, and shows the end of its text when it is too wide.
#include "platform/windows/dialog_controls.h"

#include "platform/base/wide_text.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/windows/window_manager.h"

namespace platform {

namespace {

constexpr WideChar kBackspace = 8;
constexpr int kTextInset = 2;

std::intptr_t PaintThen(Window* control) {
  DrawContext* context = BeginPaint(control);
  EndPaint(control, context);
  DrawControl(control);
  return 0;
}

}  // namespace

std::intptr_t StaticTextProc(Window* control, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second) {
  if (message == kMsgPaint) return PaintThen(control);
  return DefaultWindowProc(control, message, first, second);
}

std::intptr_t EditFieldProc(Window* field, std::uint32_t message, std::uint32_t first,
                            std::uint32_t second) {
  switch (message) {
    case kMsgPaint:
      return PaintThen(field);
    case kMsgChar: {
      const auto character = static_cast<WideChar>(first & 0xFFFF);
      const int length = WideLength(field->text);
      if (character == kBackspace) {
        if (length > 0) field->text[length - 1] = 0;
      } else if (character >= 0x20 && length < Window::kTextCapacity - 1) {
        // Any printable character is kept; the keypad itself types only digits, '*' and '#'.
        field->text[length] = character;
        field->text[length + 1] = 0;
      }
      DrawControl(field);
      return 0;
    }
    case kMsgEditInputMode:
      field->inputMode = first != 0 ? first : second;
      return 1;
    default:
      return DefaultWindowProc(field, message, first, second);
  }
}

void DrawControl(Window* control) {
  if (!IsAlive(control) || !control->visible || !BelongsToActiveLevel(control)) return;
  const int width = control->client.right - control->client.left;
  const int height = control->client.bottom - control->client.top;
  DrawContext* context = GetDrawContext(control);
  FillRect(context, {0, 0, width, height}, PartWhiteBrush());
  if (control->kind == WindowKind::EditField) {
    DrawFrame(context, {0, 0, width, height});
    // The end of the text stays in view, as the field scrolls while typing.
    const WideChar* shown = control->text;
    const int room = width - 2 * kTextInset - 2;
    while (shown[0] != 0 && TextWidth(shown, -1) > room) ++shown;
    const Rect inner{kTextInset, 1, width - kTextInset, height - 1};
    DrawText(context, shown, inner, kTextVerticalCentre | kTextSingleLine);
    if (control == GetFocus()) {
      const int caret = kTextInset + TextWidth(shown, -1);
      const int top = (height - kLineHeight) / 2;
      FillRect(context, {caret, top, caret + 1, top + kLineHeight}, PartBlackBrush());
    }
  } else {
    DrawText(context, control->text, {0, 0, width, height}, 0);
  }
  ReleaseDrawContext(control, context);
}

}  // namespace platform
