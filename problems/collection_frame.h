// The frame data beside the built-in collection: each problem's name, goal, rank, section and
// node comments, written by the problem tool from the same SGF files as the packed texts and
// linked with them (a program links exactly one collection, and with it its frame data).
#pragma once

#include "app/problem_board.h"
#include "platform/base/program_frame.h"

namespace tanvorell {

// Entry n is problem n; entry 0 and entries past the collection are empty (nodeCount 0).
extern const platform::FrameProblem collectionFrame[kProblemCount + 1];

}  // namespace tanvorell
