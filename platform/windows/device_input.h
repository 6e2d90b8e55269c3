// The phone's input as the device's shell routes it: keys, the Back key, the soft keys, the
// stylus, and the OK and Cancel keys of an open dialog or box. Backends call these; each posts
// the messages it causes (or acts on an open popup menu) and returns at once.
//
// Where input goes: while a message box is open, only the action key and OK close it and
// everything else does nothing; while a dialog is open, keys and typing go to its focused
// control, commands and soft keys to the dialog, and the stylus does nothing; while a popup
// menu is open, up and down move, the action key chooses, Back or the right soft key closes it.
// Otherwise keys and typing go to the focused window, the stylus and commands to the main
// window.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

enum class SoftKey { Left, Right };

// A key-down message (kMsgKeyDown) with that virtual-key code.
void PressKey(std::uint32_t keyCode);
// The Back key: kMsgHotKey for its press, then for its release, to the owner of the bar that
// took it over; a key-down of kKeyBack to the focused window when no bar did.
void PressBack();
// The left soft key sends its command; the right one opens its popup menu, or sends its command
// when it has none.
void PressSoftKey(SoftKey key);
// A command message with that id to the active window (the dialog while one is open).
void SendCommandInput(std::uint32_t command);
// Stylus input at a client pixel of the main window.
void TapStylus(int x, int y);
void MoveStylus(int x, int y);
void RightClickStylus(int x, int y);
// A tap at a screen pixel, as the desktop's mouse gives it: on the soft-key bar it presses the
// soft key under it, over an open popup menu it chooses the item under it (elsewhere it closes
// the menu), in the client area it is a stylus tap.
void TapScreen(int x, int y);
// A character message per character to the focused control.
void TypeCharacter(WideChar character);
// A character typed with Alt (kMsgSysChar), which accelerator tables translate.
void PressAltCharacter(WideChar character);
// The OK and Cancel soft keys of an open dialog (its bar's left and right commands); OK also
// closes an open message box. Nothing when neither is open.
void PressOk();
void PressCancel();

}  // namespace platform
