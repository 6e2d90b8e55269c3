// Study mode: free placement under the rules, without judgement.
#include "app/problem_board.h"
#include "platform/drawing/drawing.h"

namespace tanvorell {

void ProblemBoard::ToggleStudyMode() {
  studyMode = studyMode ? 0 : 1;
  // Leaving study mode wipes every study move: the problem starts again from its setup.
  if (!studyMode) LoadProblem();
  // The whole board is drawn again in the look of the new mode.
  platform::InvalidateRect(mainWindow, nullptr, false);
}

}  // namespace tanvorell
