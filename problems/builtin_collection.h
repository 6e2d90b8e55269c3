// The built-in problem collection and the work buffer in which a problem is unpacked.
#pragma once

#include "app/problem_board.h"

namespace tanvorell {

inline constexpr int kRecordBufferSize = 8192;

// Entry 0 is the empty text; entry n is the packed text of problem n.
extern const char* const problemStrings[kProblemCount + 1];
// The problems' names, beside the packed texts; entry 0 is the empty text.
extern const char* const problemNames[kProblemCount + 1];
extern char recordBuffer[kRecordBufferSize];

// Unpacks a terminated packed text in place into the bytes it carries, followed by a 0 byte;
// the number of bytes.
int UnpackProblemString(char* text);

}  // namespace tanvorell
