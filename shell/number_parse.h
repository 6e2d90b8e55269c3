// Reading the problem number that the user typed into the number dialog.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace tanvorell {

// The decimal number at the start of a text: leading white space skipped, an optional sign,
// then digits up to the first other character; 0 without digits. Numbers beyond the 32-bit
// range give the largest or smallest 32-bit value.
std::int32_t ParseProblemNumber(const char* text);

// The entry's wide text, read with room for `capacity` wide characters (terminator included),
// as single-byte text: the 2 x capacity bytes are copied into `narrow` and only the non-zero
// bytes among the first 2 x capacity - 1 are kept, in order, then terminated. `narrow` must
// hold 2 x capacity bytes.
void NarrowEntryText(const platform::WideChar* wide, int capacity, char* narrow);

}  // namespace tanvorell
