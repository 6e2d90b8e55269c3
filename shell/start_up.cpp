#include "shell/start_up.h"

#include "platform/base/resources.h"
#include "platform/drawing/drawing.h"
#include "platform/system/system.h"
#include "platform/windows/windowing.h"
#include "shell/command_ids.h"
#include "shell/main_window.h"
#include "shell/shell_statics.h"

namespace tanvorell {

namespace {
constexpr std::uint32_t kPrimaryLanguageMask = 0x3F;
constexpr std::uint32_t kPrimaryLanguageChinese = 4;

template <int capacity>
void LoadText(platform::Instance instance, StringIdPair ids,
              platform::WideChar (&buffer)[capacity]) {
  platform::LoadString(instance, InLanguage(ids), buffer, capacity);
}

// The texts that only the running window needs; loaded once it exists.
void LoadRemainingTexts(platform::Instance instance) {
  LoadText(instance, kStringProblemNumberLabel, problemNumberLabelText);
  LoadText(instance, kStringSuccess, successTextBuffer);
  LoadText(instance, kStringFailure, failureTextBuffer);
  LoadText(instance, kStringGood, goodTextBuffer);
  LoadText(instance, kStringContinue, continueTextBuffer);
  LoadText(instance, kStringInstructionCaption, instructionCaptionText);
  LoadText(instance, kStringInstructionText, instructionText);
  LoadText(instance, kStringAboutCaption, aboutCaptionText);
  LoadText(instance, kStringAboutText, aboutText);
}
}  // namespace

int RunApplication(platform::Instance instance, int showCommand) {
  uiChinese = (platform::DefaultLanguageId() & kPrimaryLanguageMask) == kPrimaryLanguageChinese;

  // The search for a running copy needs the class name and the title before any window exists.
  LoadText(instance, kStringClassName, classNameText);
  LoadText(instance, kStringTitle, titleText);

  if (!CreateMainWindow(instance, showCommand)) return 0;

  LoadRemainingTexts(instance);

  ProblemBoard& board = TheProblemBoard();
  board.mainWindow = mainWindowHandle;
  board.successText = successTextBuffer;
  board.failureText = failureTextBuffer;
  board.goodText = goodTextBuffer;
  board.continueText = continueTextBuffer;

  dialogWorkBuffer = platform::HeapAllocate(kDialogWorkBufferSize);
  if (dialogWorkBuffer == nullptr) return 0;

  platform::AcceleratorTable* accelerators =
      platform::LoadAccelerators(instance, kAcceleratorTable);
  platform::UpdateWindow(mainWindowHandle);
  platform::ShowWindow(mainWindowHandle, showCommand);

  // No problem is loaded yet, so Replay loads the one whose number OnCreate read.
  platform::PostMessage(mainWindowHandle, platform::kMsgCommand, kCommandReplay, 0);

  platform::Message message;
  while (platform::GetMessage(message)) {
    if (platform::TranslateAccelerator(mainWindowHandle, accelerators, message)) continue;
    platform::TranslateMessage(message);
    platform::DispatchMessage(message);
  }

  board.SaveCurrentProblemNumber();
  return static_cast<int>(message.first);
}

bool CreateMainWindow(platform::Instance instance, int showCommand) {
  instanceHandle = instance;

  bool found = false;
  if (FindRunningInstance(classNameText, titleText, found) < 0 || found) return false;

  // A copy may have opened its window between the guard's check and now.
  if (platform::Window* running = platform::FindTopWindow(classNameText, titleText)) {
    platform::BringToFront(running, false);
    mainWindowHandle = running;
    return false;
  }

  RegisterMainWindowClass(instance, classNameText);

  platform::Window* window = platform::CreateTopWindow(
      classNameText, titleText, platform::kStyleVisible, platform::kDefaultPosition,
      platform::kDefaultPosition, platform::kDefaultPosition, platform::kDefaultPosition, instance);
  if (window == nullptr) return false;

  mainWindowHandle = window;
  // The window gives up the soft-key bar's height; the move takes the rectangle's right and
  // bottom as width and height.
  platform::Rect frame = platform::GetWindowRect(window);
  frame.bottom -= kSoftKeyBarHeight;
  if (softKeyBar != nullptr)
    platform::MoveWindow(window, frame.left, frame.top, frame.right, frame.bottom, false);

  platform::ShowWindow(window, showCommand);
  platform::UpdateWindow(window);
  return true;
}

std::int32_t FindRunningInstance(const platform::WideChar* className,
                                 const platform::WideChar* title, bool& found) {
  found = false;
  for (int attempt = 0; attempt < kRunningCopySearchAttempts; ++attempt) {
    platform::Mutex* mutex = platform::CreateNamedMutex(className);
    if (mutex == nullptr) return kFailed;
    if (platform::LastError() != platform::kErrorAlreadyExists) {
      // Kept open for the whole run: it marks this copy as the running one.
      return kSucceeded;
    }
    platform::CloseMutex(mutex);

    platform::Window* running = platform::FindTopWindow(className, title);
    if (running == nullptr) {
      // The other copy may still be creating its window.
      platform::Wait(kRunningCopySearchPauseMs);
      running = platform::FindTopWindow(className, title);
    }
    if (running != nullptr) {
      platform::BringToFront(running, true);
      found = true;
      return kSucceeded;
    }
  }
  return kFailed;
}

bool RegisterMainWindowClass(platform::Instance instance, const platform::WideChar* className) {
  platform::WindowClass windowClass;
  windowClass.style = kClassRedrawOnResize;
  windowClass.procedure = MainWindowProc;
  windowClass.instance = instance;
  windowClass.iconId = kIconMain;
  windowClass.background = platform::WhiteStockBrush();
  windowClass.className = className;
  return platform::RegisterWindowClass(windowClass);
}

}  // namespace tanvorell
