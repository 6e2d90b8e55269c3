// Small helpers for the device's UTF-16 texts, with fixed buffers only.
#pragma once

#include <cstddef>

#include "platform/base/types.h"

namespace platform {

// Characters before the terminator; 0 for null.
int WideLength(const WideChar* text);
// Copies at most capacity - 1 characters and a terminator; the count copied.
int CopyWide(WideChar* buffer, int capacity, const WideChar* text);
// Null equals only null.
bool WideEqual(const WideChar* a, const WideChar* b);
// UTF-8 of the text (unpaired surrogates become U+FFFD), terminated, cut at a whole character
// when the buffer is full; the bytes written.
std::size_t WideToUtf8(const WideChar* text, char* buffer, std::size_t capacity);
// UTF-16 of UTF-8 bytes; false for malformed UTF-8 or when the buffer is too small.
bool Utf8ToWide(const char* text, std::size_t length, WideChar* buffer, int capacity);

}  // namespace platform
