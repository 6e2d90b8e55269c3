// Message boxes, beeps and wave sounds.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

inline constexpr std::uint32_t kBeepDefault = 0;
inline constexpr std::uint32_t kBeepExclamation = 0x30;
inline constexpr std::uint32_t kBoxOk = 0;
inline constexpr std::uint32_t kPlayFromResourceAsync = 0x40005;

// A modal box with a caption (null: the device's default), a multi-line text and OK.
int MessageBox(Window* owner, const WideChar* text, const WideChar* caption, std::uint32_t flags);
void MessageBeep(std::uint32_t type);
// Starts a wave resource of the module and returns at once; false when the device refuses.
bool PlayWave(Instance instance, int waveId, std::uint32_t flags);

}  // namespace platform
