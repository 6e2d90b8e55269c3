#include "platform/windows/shell_parts.h"
#include "platform/windows/windowing.h"
#include "shell/command_ids.h"
#include "shell/shell_statics.h"

namespace tanvorell {

bool ProblemBoard::OnCreate(platform::Window* window) {
  platform::Window* bar =
      platform::CreateSoftKeyBar(window, instanceHandle, InLanguage(kMenuBarMain), 0);
  if (bar == nullptr) return false;
  softKeyBar = bar;
  platform::ShowWindow(bar, platform::kShowNormal);
  menuPopup = platform::GetSoftKeyMenu(bar, kCommandMenu);

  currentProblem = LoadSavedProblemNumber();

  platform::SetWindowText(window, titleText);
  // The window, not the device, answers the Back key, and hears both its press and release.
  platform::TakeOverKey(bar, platform::kKeyBack, platform::kBackKeyOverride);
  return true;
}

}  // namespace tanvorell
