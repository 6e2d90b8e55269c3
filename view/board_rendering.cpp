// Drawing the board section: background, grid, star points, stones and the marks on them.
#include "app/problem_board.h"
#include "platform/drawing/drawing.h"

namespace tanvorell {

namespace {
constexpr int kStudyMarkerSize = 6;
constexpr int kLastMoveMarkRadius = 2;

constexpr bool IsStarLine(int coordinate) {
  return coordinate == 4 || coordinate == 10 || coordinate == 16;
}

// The colour of a point's stone; a point outside the grids holds none.
StoneColour StoneAt(const Grid& colourGrid, BoardPoint point) {
  if (point.column < 0 || point.column >= kGridSize || point.row < 0 || point.row >= kGridSize) {
    return kNoStone;
  }
  return StoneColourOf(colourGrid[point.column][point.row]);
}

void DrawSegment(platform::DrawContext* context, int fromX, int fromY, int toX, int toY) {
  const platform::PixelPoint segment[] = {{fromX, fromY}, {toX, toY}};
  platform::DrawPolyline(context, segment, 2);
}
}  // namespace

void ProblemBoard::DrawBoard(platform::DrawContext* context) {
  DrawBoardBackground(context);
  for (int column = 1; column <= columnsShown; ++column) {
    for (int row = 1; row <= rowsShown; ++row) {
      if (StoneAt(colourGrid, {column, row}) != kNoStone) {
        DrawStone(context, {column, row});
      } else {
        DrawEmptyPoint(context, {column, row});
      }
    }
  }
  DrawLastMoveMark(context, lastMove);
  DrawCursor(context);
}

void ProblemBoard::DrawBoardBackground(platform::DrawContext* context) {
  const int fullBoard = kLargestBoardSide * cellSize + 2;
  const platform::Rect board{0, 0, viewWidth < fullBoard ? viewWidth : fullBoard,
                             boardAreaHeight < fullBoard ? boardAreaHeight : fullBoard};
  platform::FillRect(context, board, drawKit.yellowBrush);
  if (studyMode != 0) {
    const int w = viewWidth;
    const int h = viewHeight;
    const platform::PixelPoint marker[] = {
        {w, h}, {w - kStudyMarkerSize, h}, {w, h - kStudyMarkerSize}, {w, h}};
    platform::SelectPen(context, drawKit.redPen);
    platform::DrawPolyline(context, marker, 4);
  }
}

void ProblemBoard::DrawPoint(platform::DrawContext* context, BoardPoint point) {
  if (StoneAt(colourGrid, point) != kNoStone) {
    DrawStone(context, point);
  } else {
    DrawEmptyPoint(context, point);
  }
}

void ProblemBoard::DrawEmptyPoint(platform::DrawContext* context, BoardPoint point) {
  const int x = ColumnToX(point.column);
  const int y = RowToY(point.row);
  const int r = stoneRadius;
  platform::FillRect(context, {x - r, y - r, x + r, y + r}, drawKit.yellowBrush);
  platform::SelectPen(context, studyMode != 0 ? drawKit.magentaPen : drawKit.blackPen);
  if (point.column > 0 && point.row > 0) {
    // The stubs stop at the centre only on the board's own edges; past the right or bottom side
    // of a smaller section the board goes on, and so do its lines.
    DrawSegment(context, x, point.row == 1 ? y : y - r - 1, x,
                point.row == kLargestBoardSide ? y : y + r + 1);
    DrawSegment(context, point.column == 1 ? x : x - r - 1, y,
                point.column == kLargestBoardSide ? x : x + r + 1, y);
  }
  platform::SelectPen(context, drawKit.blackPen);
  if (IsStarLine(point.column) && IsStarLine(point.row)) DrawStarPoint(context, point);
}

void ProblemBoard::DrawStone(platform::DrawContext* context, BoardPoint point) {
  DrawEmptyPoint(context, point);
  const StoneColour colour = StoneAt(colourGrid, point);
  if (colour == kNoStone) return;
  const int x = ColumnToX(point.column);
  const int y = RowToY(point.row);
  const int r = stoneRadius;
  platform::SelectPen(context, drawKit.blackPen);
  platform::SelectBrush(context, colour == kBlack ? drawKit.blackBrush : drawKit.whiteBrush);
  platform::DrawEllipse(context, {x - r, y - r, x + r, y + r});
}

void ProblemBoard::DrawStarPoint(platform::DrawContext* context, BoardPoint point) {
  const int x = ColumnToX(point.column);
  const int y = RowToY(point.row);
  platform::SelectBrush(context, drawKit.blueBrush);
  if (stoneRadius < 4) {
    platform::DrawEllipse(context, {x - 1, y - 1, x + 1, y + 1});
  } else if (stoneRadius == 4) {
    platform::DrawEllipse(context, {x - 1, y - 1, x + 2, y + 2});
  } else {
    platform::DrawEllipse(context, {x - 2, y - 2, x + 2, y + 2});
  }
}

void ProblemBoard::DrawLastMoveMark(platform::DrawContext* context, BoardPoint point) {
  if (point.column < 1 || point.column > columnsShown || point.row < 1 || point.row > rowsShown) {
    return;  // a pass, or no move yet
  }
  const int x = ColumnToX(point.column);
  const int y = RowToY(point.row);
  const int r = kLastMoveMarkRadius;
  platform::SelectBrush(context, drawKit.redBrush);
  platform::DrawEllipse(context, {x - r, y - r, x + r, y + r});
}

void ProblemBoard::DrawHintMark(platform::DrawContext* context, BoardPoint point) {
  if (point.column < 1 || point.column > columnsShown || point.row < 1 || point.row > rowsShown) {
    return;
  }
  if (StoneAt(colourGrid, point) != kNoStone) return;
  const int x = ColumnToX(point.column);
  const int y = RowToY(point.row);
  const int r = stoneRadius;
  // Outlined with whatever pen the context holds: the callers draw hints on a fresh context.
  platform::SelectBrush(context, drawKit.greenBrush);
  platform::DrawEllipse(context, {x - r + 1, y - r + 1, x + r - 1, y + r - 1});
}

void ProblemBoard::DrawCursor(platform::DrawContext* context) {
  const int x = ColumnToX(cursor.column);
  const int y = RowToY(cursor.row);
  const int r = stoneRadius;
  const platform::PixelPoint frame[] = {{x - r, y - r},
                                        {x - r, y + r - 1},
                                        {x + r - 1, y + r - 1},
                                        {x + r - 1, y - r},
                                        {x - r, y - r}};
  platform::SelectPen(context, drawKit.redPen);
  platform::DrawPolyline(context, frame, 5);
}

void ProblemBoard::PaintWindow(platform::Window* window) {
  platform::DrawContext* context = platform::BeginPaint(window);
  DrawBoard(context);
  platform::EndPaint(window, context);
}

}  // namespace tanvorell
