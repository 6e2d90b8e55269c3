// Names and input as they appear in one-line messages: nothing a terminal would act on reaches
// it, and a message stays one line whatever a file name holds.
#pragma once

#include <cstddef>

namespace platform {

// Room for any path the device takes (4095 bytes), each byte written as \xNN at the most.
inline constexpr std::size_t kPrintablePathCapacity = 4 * 4096 + 1;

// The text with every byte that is not printable escaped: \n, \r and \t by name, the other
// control characters, DEL, the C1 controls and bytes that are not whole UTF-8 as \xNN; whole
// UTF-8 characters kept. Cut at a whole escape when `out` is full; `out` is returned.
const char* PrintableText(const char* text, std::size_t length, char* out, std::size_t capacity);
const char* PrintableText(const char* text, char* out, std::size_t capacity);

// A name made printable in a buffer of its own, for a message that names a file.
struct PrintableName {
  explicit PrintableName(const char* name);
  char text[kPrintablePathCapacity];
};

}  // namespace platform
