// The window procedures of a dialog's controls; only platform code looks here.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

std::intptr_t StaticTextProc(Window* control, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second);
// Character messages append printable characters; the backspace character (8) deletes the last
// one. kMsgEditInputMode sets the input mode and answers 1.
std::intptr_t EditFieldProc(Window* field, std::uint32_t message, std::uint32_t first,
                            std::uint32_t second);

}  // namespace platform
