// The main window's procedure: every event the device hands the trainer arrives here.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace tanvorell {

// 0 for every message it handles, else the device's default processing.
std::intptr_t MainWindowProc(platform::Window* window, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second);

}  // namespace tanvorell
