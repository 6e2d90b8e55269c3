// Queries on the position: where the board is, and where a pass is shown as a stone.
#include "app/problem_board.h"
#include "engine/shown_section.h"

namespace tanvorell {

bool ProblemBoard::IsOnBoard(BoardPoint point) const {
  return point.column >= 1 && point.column <= ShownColumns(*this) && point.row >= 1 &&
         point.row <= ShownRows(*this);
}

void ProblemBoard::FindTenukiPoint(BoardPoint& point) const {
  const int w = columnsShown;
  const int h = rowsShown;
  // Bottom-right 3 x 3 block, column by column from the right, each from the bottom up.
  for (int dx = 0; dx < 3; ++dx) {
    for (int dy = 0; dy < 3; ++dy) {
      const BoardPoint candidate{w - dx, h - dy};
      // A section narrower than the block has fewer candidates.
      if (!IsOnBoard(candidate)) continue;
      if (!IsStoneValue(colourGrid[candidate.column][candidate.row])) {
        point = candidate;
        return;
      }
    }
  }
}

BoardPoint ProblemBoard::PlayedPointOf(BoardPoint move) const {
  // A pass is shown as a stone elsewhere, so that the user can answer it with a move; a full
  // tenuki block leaves it a pass.
  if (!IsPassPoint(move)) return move;
  BoardPoint point = kPassPoint;
  FindTenukiPoint(point);
  return point;
}

}  // namespace tanvorell
