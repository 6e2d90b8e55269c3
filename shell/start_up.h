// The program's entry and its start-up: language, texts, the running-copy guard, the window
// class and the main window, then the message loop and the orderly end.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "shell/result_codes.h"

namespace tanvorell {

inline constexpr int kRunningCopySearchAttempts = 5;
inline constexpr std::uint32_t kRunningCopySearchPauseMs = 500;
inline constexpr int kSoftKeyBarHeight = 24;
inline constexpr std::uint32_t kClassRedrawOnResize = 3;  // horizontal and vertical redraw

// The entry function: 0 when start-up fails, else the quit message's exit code.
int RunApplication(platform::Instance instance, int showCommand);
// True when the main window exists and start-up may go on.
bool CreateMainWindow(platform::Instance instance, int showCommand);
// kSucceeded or kFailed; `found` tells that a running copy was brought to the front.
std::int32_t FindRunningInstance(const platform::WideChar* className,
                                 const platform::WideChar* title, bool& found);
bool RegisterMainWindowClass(platform::Instance instance, const platform::WideChar* className);

}  // namespace tanvorell
