// Fitting the board section to the view, and converting between points and pixels.
#include "app/problem_board.h"

namespace tanvorell {

namespace {
constexpr int kSmallestCell = 6;
}  // namespace

void ProblemBoard::FitBoardToView() {
  cellSize = viewWidth / problemWidth;
  if (boardAreaHeight / problemHeight < cellSize) cellSize = boardAreaHeight / problemHeight;
  if (cellSize % 2 != 0) cellSize -= 1;
  if (cellSize < kSmallestCell) cellSize = kSmallestCell;
  stoneRadius = (cellSize - 2) / 2;
  ComputeShownSection();
}

void ProblemBoard::ComputeShownSection() {
  int rows = boardAreaHeight / cellSize;
  int columns = viewWidth / cellSize;
  // A large view grows the cell until one direction no longer has room for more than 19 points.
  while (rows > kLargestBoardSide && columns > kLargestBoardSide) {
    cellSize += 1;
    stoneRadius = (cellSize - 2) / 2;
    rows = boardAreaHeight / cellSize;
    columns = viewWidth / cellSize;
  }
  if (rows > kLargestBoardSide) rows = kLargestBoardSide;
  if (columns > kLargestBoardSide) columns = kLargestBoardSide;
  // A partly visible last row or column counts as shown.
  if (boardAreaHeight % cellSize != 0 && rows < kLargestBoardSide) rows += 1;
  if (viewWidth % cellSize != 0 && columns < kLargestBoardSide) columns += 1;
  rowsShown = rows;
  columnsShown = columns;
}

int ProblemBoard::ColumnToX(int column) const {
  return cellSize * (column - 1) + stoneRadius + originX;
}

int ProblemBoard::RowToY(int row) const {
  return cellSize * (row - 1) + stoneRadius + originY;
}

int ProblemBoard::XToColumn(int x) const {
  const int column = (x - originX) / cellSize + 1;
  return column > columnsShown || column < 1 ? 0 : column;
}

int ProblemBoard::YToRow(int y) const {
  const int row = (y - originY) / cellSize + 1;
  return row > rowsShown || row < 1 ? 0 : row;
}

}  // namespace tanvorell
