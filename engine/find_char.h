// Searching the problem text, whose characters are compared as signed bytes.
#pragma once

namespace tanvorell {

// Index of the first `ch` in a zero-terminated text, or -1; characters compare as signed bytes.
int FindChar(const char* text, char ch);

}  // namespace tanvorell
