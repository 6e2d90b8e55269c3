#include "app/problem_board.h"

namespace tanvorell {

void ProblemBoard::GoToProblem(int number) {
  // The problem after the last is the first; a number below 1 is kept and loads nothing.
  if (number > problemCount) number = 1;
  currentProblem = number;
  LoadStoredProblem();
}

}  // namespace tanvorell
