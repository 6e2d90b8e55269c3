// The application object's state as one JSON object, for the device's inspection.
#pragma once

#include <cstdio>

#include "app/problem_board.h"

namespace tanvorell {

// Keys are the field names, in declaration order; the handles, pointers, node offsets, depths
// and lengths and the draw kit are left out.
void WriteStateJson(const ProblemBoard& board, std::FILE* out);

}  // namespace tanvorell
