// Problems for tests written as SGF, compiled by the project's own compiler.
#pragma once

#include <string_view>

#include "app/problem_board.h"

namespace tanvorell {

// Compiles an SGF problem with the project's own compiler and loads it into the board as the
// current problem (DecodeProblemRecord on the record bytes, then LoadProblem). With check=false,
// faults are ignored where possible.
void LoadSgfProblem(tanvorell::ProblemBoard& board, std::string_view sgf, bool check = true);

}  // namespace tanvorell
