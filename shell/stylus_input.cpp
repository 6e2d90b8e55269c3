#include <cstdlib>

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
  const BoardPoint point{XToColumn(x), YToRow(y)};
  const bool nearCentre = std::abs(x - ColumnToX(point.column)) < stoneRadius - 1 &&
                          std::abs(y - RowToY(point.row)) < stoneRadius - 1;
  const bool playable = toMove == kBlack || studyMode;
  platform::SetCursor(IsOnBoard(point) && nearCentre && playable ? platform::CursorShape::Hand
                                                                 : platform::CursorShape::Arrow);
  platform::ShowCursor();
}

}  // namespace tanvorell
