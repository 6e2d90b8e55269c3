// Modal dialogs from templates: the dialog and its controls are made from the template, the
// dialog's procedure initialises them, and a message loop of the dialog's own runs until it
// ends. Meanwhile the windows under it receive no input.
#include "platform/base/wide_text.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/system/system.h"
#include "platform/windows/dialog_controls.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/window_manager.h"

namespace platform {

namespace {

constexpr std::uint32_t kErrorResourceNotFound = 1814;
constexpr std::uint32_t kErrorNotEnoughMemory = 8;
// Dialog units: a quarter of the font's average width across, an eighth of its height down.
// The device's 16-pixel font is 8 pixels wide on average.
constexpr int kFontAverageWidth = 8;

int UnitsAcross(int units) {
  return units * kFontAverageWidth / 4;
}
int UnitsDown(int units) {
  return units * kLineHeight / 8;
}

Rect ClientAreaOfScreen() {
  return {0, kStatusBarHeight, ScreenWidth(), ScreenHeight() - kSoftKeyBarHeight};
}

bool IsControlOf(const Window* window, const Window* dialog) {
  return window->alive && window->owner == dialog &&
         (window->kind == WindowKind::StaticText || window->kind == WindowKind::EditField);
}

void DrawDialog(Window* dialog) {
  if (!IsAlive(dialog) || !BelongsToActiveLevel(dialog)) return;
  DrawContext* context = GetDrawContext(dialog);
  FillRect(context,
           {0, 0, dialog->client.right - dialog->client.left,
            dialog->client.bottom - dialog->client.top},
           PartWhiteBrush());
  ReleaseDrawContext(dialog, context);
  for (int i = 0; i < kWindowPoolSize; ++i) {
    Window* window = PoolWindow(i);
    if (IsControlOf(window, dialog)) DrawControl(window);
  }
}

Window* FirstEntryField(Window* dialog) {
  for (int i = 0; i < kWindowPoolSize; ++i) {
    Window* window = PoolWindow(i);
    if (IsControlOf(window, dialog) && window->kind == WindowKind::EditField) return window;
  }
  return nullptr;
}

// The dialog's own procedure first; what it leaves is handled here.
std::intptr_t DialogWindowProc(Window* dialog, std::uint32_t message, std::uint32_t first,
                               std::uint32_t second) {
  const std::intptr_t handled = dialog->dialogProcedure != nullptr
                                    ? dialog->dialogProcedure(dialog, message, first, second)
                                    : 0;
  if (handled != 0) return handled;
  switch (message) {
    case kMsgPaint: {
      DrawContext* context = BeginPaint(dialog);
      EndPaint(dialog, context);
      DrawDialog(dialog);
      return 0;
    }
    case kMsgActivate:
      if ((first & 0xFFFF) != 0 && (GetFocus() == nullptr || GetFocus()->owner != dialog)) {
        Window* field = FirstEntryField(dialog);
        SetFocus(field != nullptr ? field : dialog);
      }
      return 0;
    default:
      return 0;
  }
}

bool CreateControls(Window* dialog, const DialogTemplateResource& resource) {
  for (int i = 0; i < resource.controlCount; ++i) {
    const DialogControlResource& item = resource.controls[i];
    const bool isEntry = item.kind == ControlKind::EditField;
    Window* control = AllocateWindow(isEntry ? WindowKind::EditField : WindowKind::StaticText);
    if (control == nullptr) return false;
    control->owner = dialog;
    control->instance = dialog->instance;
    control->controlId = item.id;
    control->procedure = isEntry ? EditFieldProc : StaticTextProc;
    control->visible = true;
    const int left = dialog->client.left + UnitsAcross(item.x);
    const int top = dialog->client.top + UnitsDown(item.y);
    control->frame = {left, top, left + UnitsAcross(item.width), top + UnitsDown(item.height)};
    control->client = control->frame;
    CopyWide(control->text, Window::kTextCapacity, item.text);
  }
  return true;
}

Window* CreateDialog(Instance instance, const DialogTemplateResource& resource, Window* owner,
                     DialogProc proc) {
  Window* dialog = AllocateWindow(WindowKind::Dialog);
  if (dialog == nullptr) return nullptr;
  dialog->owner = owner;
  dialog->instance = instance;
  dialog->procedure = DialogWindowProc;
  dialog->dialogProcedure = proc;
  dialog->visible = true;
  CopyWide(dialog->text, Window::kTextCapacity, resource.caption);
  // Centred in the client area until the procedure sizes it to the full screen.
  const Rect area = ClientAreaOfScreen();
  const int width = UnitsAcross(resource.width);
  const int height = UnitsDown(resource.height);
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  dialog->frame = {left, top, left + width, top + height};
  dialog->client = dialog->frame;
  if (!CreateControls(dialog, resource)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  return dialog;
}

}  // namespace

std::intptr_t RunModalDialog(Instance instance, int templateId, Window* owner, DialogProc proc) {
  const DialogTemplateResource* resource = FindDialogTemplate(instance, templateId);
  if (resource == nullptr || proc == nullptr) {
    SetLastError(kErrorResourceNotFound);
    return -1;
  }
  Window* dialog = CreateDialog(instance, *resource, owner, proc);
  if (dialog == nullptr) return -1;
  if (!PushModal(dialog)) {
    DestroyWindow(dialog);
    SetLastError(kErrorNotEnoughMemory);
    return -1;
  }
  Window* focusBefore = GetFocus();
  DrawDialog(dialog);
  DrawStatusBar();

  SendMessage(dialog, kMsgInitDialog, 0, 0);
  if (IsAlive(dialog) && !dialog->dialogEnded) {
    SendMessage(dialog, kMsgActivate, 1, 0);
    if (GetFocus() == nullptr || !BelongsToActiveLevel(GetFocus())) {
      Window* field = FirstEntryField(dialog);
      SetFocus(field != nullptr ? field : dialog);
    }
    DrawDialog(dialog);
    DrawStatusBar();
    DrawActiveSoftKeyBar();
  }

  Message message;
  while (IsAlive(dialog) && !dialog->dialogEnded) {
    if (!GetMessage(message)) {
      // The quit message ends the dialog and is left for the program's own loop.
      PostQuitMessage(static_cast<int>(message.first));
      break;
    }
    TranslateMessage(message);
    DispatchMessage(message);
  }

  const std::intptr_t result = dialog->dialogEnded ? dialog->dialogResult : 0;
  if (IsAlive(dialog)) DestroyWindow(dialog);
  PopModal(dialog);
  if (IsAlive(focusBefore)) SetFocus(focusBefore);
  if (IsAlive(owner)) SendMessage(owner, kMsgActivate, 1, 0);
  return result;
}

bool EndDialog(Window* dialog, std::intptr_t result) {
  if (!IsAlive(dialog) || dialog->kind != WindowKind::Dialog) return false;
  dialog->dialogEnded = true;
  dialog->dialogResult = result;
  return true;
}

Window* GetDialogItem(Window* dialog, int itemId) {
  if (!IsAlive(dialog)) return nullptr;
  for (int i = 0; i < kWindowPoolSize; ++i) {
    Window* window = PoolWindow(i);
    if (IsControlOf(window, dialog) && window->controlId == itemId) return window;
  }
  return nullptr;
}

bool SetDialogItemText(Window* dialog, int itemId, const WideChar* text) {
  Window* item = GetDialogItem(dialog, itemId);
  if (item == nullptr) return false;
  SetWindowText(item, text);
  return true;
}

bool InitFullScreenDialog(Window* dialog, std::uint32_t) {
  if (!IsAlive(dialog) || dialog->kind != WindowKind::Dialog) return false;
  const Rect area = ClientAreaOfScreen();
  const int shiftX = area.left - dialog->client.left;
  const int shiftY = area.top - dialog->client.top;
  for (int i = 0; i < kWindowPoolSize; ++i) {
    Window* window = PoolWindow(i);
    if (!IsControlOf(window, dialog)) continue;
    window->frame = {window->frame.left + shiftX, window->frame.top + shiftY,
                     window->frame.right + shiftX, window->frame.bottom + shiftY};
    window->client = window->frame;
  }
  dialog->frame = area;
  dialog->client = area;
  DrawDialog(dialog);
  return true;
}

void ForwardBackKeyToFocus(Window* dialog) {
  Window* focus = GetFocus();
  if (!IsAlive(dialog) || focus == nullptr || focus->owner != dialog) return;
  SendMessage(focus, kMsgChar, 8, 0);  // the backspace character
}

}  // namespace platform
