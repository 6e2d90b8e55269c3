// The phone shell's parts: the soft-key bar with its popup menu, the Back-key takeover,
// full-screen modal dialogs, and setting-change processing.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/windows/windowing.h"

namespace platform {

inline constexpr std::uint32_t kMenuChecked = 8;
inline constexpr std::uint32_t kMenuUnchecked = 0;
inline constexpr std::uint32_t kBackKeyOverride = 0x30003;  // no default action, notify
inline constexpr std::uint32_t kDialogFullScreen = 0x04;
inline constexpr std::uint32_t kDialogInputPanelDown = 0x08;
inline constexpr std::uint32_t kEditModeNumbers = 2;

// A soft-key bar for the owner from a menu-bar resource; null when the resource is unknown.
// The left key sends its command to the owner; the right key opens its popup menu.
Window* CreateSoftKeyBar(Window* owner, Instance instance, int menuBarId, std::uint32_t flags);
// The popup menu opened by the bar's button with that command; null when it has none.
Menu* GetSoftKeyMenu(Window* bar, int buttonCommand);
// Sets or clears the check mark of the item with that command; the previous state, or -1.
int CheckMenuItem(Menu* menu, int command, std::uint32_t flags);
// The bar takes over a hardware key: with kBackKeyOverride the owner receives kMsgHotKey with
// the key code in the high half of the second parameter on press, and with kHotKeyRelease set
// in its low half on release.
bool TakeOverKey(Window* bar, std::uint32_t keyCode, std::uint32_t overrideValue);
// Gives the Back key to the focused control, which deletes one character of an entry field.
void ForwardBackKeyToFocus(Window* dialog);

using DialogProc = std::intptr_t (*)(Window* dialog, std::uint32_t message, std::uint32_t first,
                                     std::uint32_t second);
// Runs a dialog template modally; the value given to EndDialog, or -1 when it cannot run.
std::intptr_t RunModalDialog(Instance instance, int templateId, Window* owner, DialogProc proc);
bool EndDialog(Window* dialog, std::intptr_t result);
Window* GetDialogItem(Window* dialog, int itemId);
bool SetDialogItemText(Window* dialog, int itemId, const WideChar* text);
// Sizes a dialog to the full screen; false when it cannot.
bool InitFullScreenDialog(Window* dialog, std::uint32_t flags);

// The shell's processing of a setting change for a window's activation record.
struct ActivationRecord {
  std::uint32_t size = sizeof(ActivationRecord);
  std::uint32_t reserved[6] = {};
};
void HandleSettingChange(Window* window, std::uint32_t first, std::uint32_t second,
                         ActivationRecord* record);

}  // namespace platform
