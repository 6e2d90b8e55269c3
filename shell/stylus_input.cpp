#include "app/problem_board.h"
#include "platform/system/system.h"

namespace tanvorell {

void ProblemBoard::OnTap(int x, int y) {
  InvalidateBannerStrip();

  if (nextVariationPending) {
    PlayNextVariation();
    nextVariationPending = 0;
    return;
  }

  // The stylus plays only for black, unless study mode places stones for both sides.
  if (solved || (toMove != kBlack && !studyMode)) return;

  BoardPoint hit;
  if (HitTest(x, y, hit)) PlayUserMove(hit);
}

void ProblemBoard::OnStylusMove(int x, int y) {
  // The pointer follows the stylus anywhere on the window, so the tap area's limits do not apply.
  BoardPoint point;
  const bool overPoint = FindPointNear(x, y, point);
  const bool playable = toMove == kBlack || studyMode;
  platform::SetCursor(overPoint && playable ? platform::CursorShape::Hand
                                            : platform::CursorShape::Arrow);
  platform::ShowCursor();
}

}  // namespace tanvorell
