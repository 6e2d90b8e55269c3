// Inside of a window of the stand-in device; only platform code and its tests look here.
#pragma once

#include <cstdint>

#include "platform/base/resources.h"
#include "platform/base/types.h"
#include "platform/windows/windowing.h"

namespace platform {

enum class WindowKind {
  TopLevel,
  SoftKeyBar,
  Dialog,
  StaticText,
  EditField,
  MessageBox,  // the device's own modal box
  StatusBar,   // the device's top line with the active window's title
  PopupMenu,   // the open popup menu of a soft key
  Remote,      // stands for the main window of another running copy
};

struct Window {
  WindowKind kind = WindowKind::TopLevel;
  const WindowClass* windowClass = nullptr;
  WindowProc procedure = nullptr;
  Window* owner = nullptr;  // the main window of a soft-key bar or dialog; the dialog of a control
  int controlId = 0;
  bool visible = false;
  bool alive = false;
  Rect frame;   // screen coordinates
  Rect client;  // screen coordinates of the client area, where drawing goes
  // The part of the client area (client coordinates) that awaits a paint message.
  bool needsPaint = false;
  Rect updateRegion;
  std::intptr_t userData = 0;
  static constexpr int kTextCapacity = 256;
  WideChar text[kTextCapacity] = {};

  // Device parts. Set for the kinds named; left at their defaults otherwise.
  Instance instance = nullptr;
  Window* softKeyBar = nullptr;              // the bar of a top-level window or dialog
  const MenuBarResource* menuBar = nullptr;  // a soft-key bar's resource
  Menu* popupMenu = nullptr;                 // a soft-key bar's right-button popup
  bool takesBackKey = false;                 // a soft-key bar that took over the Back key
  static constexpr int kLabelCapacity = 32;
  WideChar leftLabel[kLabelCapacity] = {};  // a soft-key bar's button labels
  WideChar rightLabel[kLabelCapacity] = {};
  WindowProc dialogProcedure = nullptr;  // a dialog's procedure from RunModalDialog
  bool dialogEnded = false;
  std::intptr_t dialogResult = 0;
  std::uint32_t inputMode = 0;        // an entry field's input mode
  const WideChar* boxText = nullptr;  // a message box's text, alive while the box is open
};

}  // namespace platform
