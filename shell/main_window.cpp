#include "shell/main_window.h"

#include "platform/system/system.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/windowing.h"
#include "shell/command_table.h"
#include "shell/shell_statics.h"

namespace tanvorell {

namespace {
constexpr std::uint32_t kLowHalf = 0xFFFF;

int LowHalf(std::uint32_t value) {
  return static_cast<int>(value & kLowHalf);
}
int HighHalf(std::uint32_t value) {
  return static_cast<int>(value >> 16);
}

void OnDestroy() {
  platform::HeapFree(dialogWorkBuffer);
  dialogWorkBuffer = nullptr;
  if (softKeyBar != nullptr) platform::DestroyWindow(softKeyBar);
  softKeyBar = nullptr;
  platform::PostQuitMessage(0);
}

// The Back key arrives only as a hot key, once for its press and once for its release; it acts
// on the release.
void OnHotKey(std::uint32_t second) {
  const bool isBackKey = static_cast<std::uint32_t>(HighHalf(second)) == platform::kKeyBack;
  const bool isRelease = (LowHalf(second) & platform::kHotKeyRelease) != 0;
  if (isBackKey && isRelease) TheProblemBoard().OnKey(platform::kKeyBack);
}
}  // namespace

std::intptr_t MainWindowProc(platform::Window* window, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second) {
  switch (message) {
    case platform::kMsgCreate:
      if (!TheProblemBoard().OnCreate(window)) platform::PostQuitMessage(0);
      return 0;
    case platform::kMsgDestroy:
      OnDestroy();
      return 0;
    case platform::kMsgActivate:
      if (LowHalf(first) != 0) platform::SetFocus(window);
      return 0;
    case platform::kMsgKillFocus:
      return 0;
    case platform::kMsgPaint:
      TheProblemBoard().PaintWindow(window);
      return 0;
    case platform::kMsgClose:
      platform::PostQuitMessage(0);
      return 0;
    case platform::kMsgSettingChange:
      platform::HandleSettingChange(window, first, second, &activationRecord);
      return 0;
    case platform::kMsgKeyDown:
      TheProblemBoard().OnKey(static_cast<int>(first));
      return 0;
    case platform::kMsgCommand:
      if (RunCommand(window, LowHalf(first))) return 0;
      break;
    case platform::kMsgInitMenuPopup:
      return 0;
    case platform::kMsgStylusMove:
      TheProblemBoard().OnStylusMove(LowHalf(second), HighHalf(second));
      return 0;
    case platform::kMsgStylusDown:
      return 0;
    case platform::kMsgStylusUp:
      TheProblemBoard().OnTap(LowHalf(second), HighHalf(second));
      return 0;
    case platform::kMsgRightButtonUp:
      TheProblemBoard().LoadProblem();
      return 0;
    case platform::kMsgHotKey:
      OnHotKey(second);
      return 0;
    case platform::kMsgKeepState:
      TheProblemBoard().SaveCurrentProblemNumber();
      return 0;
    default:
      break;
  }
  return platform::DefaultWindowProc(window, message, first, second);
}

}  // namespace tanvorell
