// Which point a stylus tap hits, and how the arrow keys move the cursor.
#include "app/problem_board.h"
#include "platform/windows/windowing.h"

namespace tanvorell {

namespace {
// Taps this far below the board area still count, as the device's touch area reaches there.
constexpr int kTapMarginBelowBoard = 26;

constexpr int Distance(int a, int b) {
  return a > b ? a - b : b - a;
}
}  // namespace

bool ProblemBoard::FindPointNear(int x, int y, BoardPoint& point) const {
  const BoardPoint near{XToColumn(x), YToRow(y)};
  // A conversion result of 0 puts the centre a whole cell away, so only shown points pass.
  if (Distance(x, ColumnToX(near.column)) < stoneRadius - 1 &&
      Distance(y, RowToY(near.row)) < stoneRadius - 1) {
    point = near;
    return true;
  }
  return false;
}

bool ProblemBoard::HitTest(int x, int y, BoardPoint& hit) const {
  if (x > viewWidth || y > boardAreaHeight + kTapMarginBelowBoard) return false;
  return FindPointNear(x, y, hit);
}

void ProblemBoard::StepCursor(int keyCode) {
  switch (keyCode) {
    case platform::kKeyLeft:
      if (cursor.column > 1) cursor.column -= 1;
      break;
    case platform::kKeyUp:
      if (cursor.row > 1) cursor.row -= 1;
      break;
    case platform::kKeyRight:
      if (cursor.column < columnsShown) cursor.column += 1;
      break;
    case platform::kKeyDown:
      if (cursor.row < rowsShown) cursor.row += 1;
      break;
    default:
      break;
  }
}

}  // namespace tanvorell
