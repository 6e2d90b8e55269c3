// The dialog in which the user types a problem number, and its entry field that turns the star
// key into a full stop.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace tanvorell {

// The longest entry that counts, in characters.
inline constexpr int kNumberEntryMaxCharacters = 30;

std::intptr_t NumberDialogProc(platform::Window* dialog, std::uint32_t message, std::uint32_t first,
                               std::uint32_t second);
// Prepares the dialog on its initialisation; a step that fails destroys it. Always true.
bool InitNumberDialog(platform::Window* dialog);
// 0, or a negative failure code.
std::int32_t SubclassNumberEdit(platform::Window* field);
std::intptr_t NumberEditProc(platform::Window* field, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second);
// Reads the entry field into the number text, as OK does.
void ReadNumberEntry(platform::Window* dialog);

}  // namespace tanvorell
