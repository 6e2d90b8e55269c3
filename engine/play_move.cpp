// Playing one move under the rules: captures, suicide and the single-stone ko are decided by
// counting liberties per group label over the whole section.
#include <cstring>

#include "app/problem_board.h"
#include "app/window_draw_context.h"
#include "engine/shown_section.h"

namespace tanvorell {

namespace {

// Two letters and the terminator must still fit: 511 moves fill the record.
bool RecordIsFull(const char* record) {
  return MoveRecordLength(record) + 2 >= kMoveRecordSize;
}

void AppendToRecord(char* record, BoardPoint point) {
  const int length = MoveRecordLength(record);
  record[length] = CoordinateToLetter(point.column);
  record[length + 1] = CoordinateToLetter(point.row);
  record[length + 2] = '\0';
}

// The last move's point loses its mark; the cursor frame on it is drawn again over it.
void RedrawLastMoveWithoutMark(ProblemBoard& board) {
  if (!board.IsOnBoard(board.lastMove)) return;
  WindowDrawContext context(board.mainWindow);
  board.DrawPoint(context, board.lastMove);
  if (board.lastMove == board.cursor) board.DrawCursor(context);
}

// Counts, per label, the pairs of a stone and an empty neighbour. Border cells hold the border
// value meanwhile, so the board's edges give no liberty while the points just past a shown
// section that is smaller than the board do.
void CountLiberties(ProblemBoard& board, std::int32_t (&liberties)[kLabelCounters]) {
  for (std::int32_t& counter : liberties) counter = 0;
  board.SetBorder(kBorderValue);
  const int w = ShownColumns(board);
  const int h = ShownRows(board);
  for (int i = 1; i <= w; ++i) {
    for (int j = 1; j <= h; ++j) {
      if (!IsStoneValue(board.colourGrid[i][j])) continue;
      const std::int32_t label = board.labelGrid[i][j];
      if (label < 0 || label >= kLabelCounters) continue;
      const std::int32_t neighbourValues[4] = {
          board.colourGrid[i - 1][j], board.colourGrid[i + 1][j], board.colourGrid[i][j - 1],
          board.colourGrid[i][j + 1]};
      for (const std::int32_t value : neighbourValues)
        if (!IsStoneValue(value)) ++liberties[label];
    }
  }
  board.SetBorder(0);
}

bool HasNoLiberty(const ProblemBoard& board, const std::int32_t (&liberties)[kLabelCounters],
                  int column, int row) {
  const std::int32_t label = board.labelGrid[column][row];
  return label >= 0 && label < kLabelCounters && liberties[label] == 0;
}

}  // namespace

bool ProblemBoard::PlayMove(BoardPoint point, bool draw) {
  // Refused before anything is written, so that the record never runs past its buffer.
  if (RecordIsFull(moveRecord)) return false;

  if (IsPassPoint(point)) {
    if (draw) RedrawLastMoveWithoutMark(*this);
    AppendToRecord(moveRecord, kPassPoint);
    ++moveNumber;
    lastMove = kPassPoint;
    capturedByLastMove = 0;
    toMove = -toMove;
    return true;
  }

  if (!IsOnBoard(point)) return false;
  const int x = point.column;
  const int y = point.row;
  if (IsStoneValue(colourGrid[x][y])) return false;

  colourGrid[x][y] = toMove;
  Grid labelsBefore;
  std::memcpy(labelsBefore, labelGrid, sizeof labelGrid);
  AssignGroupLabel(toMove, point);

  std::int32_t liberties[kLabelCounters];
  CountLiberties(*this, liberties);

  const int w = ShownColumns(*this);
  const int h = ShownRows(*this);
  const StoneColour opponent = -toMove;
  int captured = 0;
  BoardPoint capturedPoint{};
  for (int i = 1; i <= w; ++i) {
    for (int j = 1; j <= h; ++j) {
      if (StoneColourOf(colourGrid[i][j]) == opponent && HasNoLiberty(*this, liberties, i, j)) {
        ++captured;
        capturedPoint = {i, j};
      }
    }
  }

  bool refused = false;
  if (captured == 0) {
    refused = HasNoLiberty(*this, liberties, x, y);  // suicide
  } else if (captured == 1 && capturedByLastMove == 1) {
    refused = capturedPoint == lastMove;  // ko: the stone that just took one is not retaken
  }
  if (refused) {
    colourGrid[x][y] = 0;
    std::memcpy(labelGrid, labelsBefore, sizeof labelGrid);
    return false;
  }

  if (draw) RedrawLastMoveWithoutMark(*this);
  AppendToRecord(moveRecord, point);
  ++moveNumber;
  lastMove = point;
  capturedByLastMove = captured;

  for (int i = 1; i <= w; ++i) {
    for (int j = 1; j <= h; ++j) {
      if (StoneColourOf(colourGrid[i][j]) != opponent || !HasNoLiberty(*this, liberties, i, j))
        continue;
      colourGrid[i][j] = 0;
      labelGrid[i][j] = 0;
      if (!draw) continue;
      const BoardPoint removed{i, j};
      WindowDrawContext context(mainWindow);
      DrawEmptyPoint(context, removed);
      if (removed == cursor) DrawCursor(context);
    }
  }

  if (draw) {
    WindowDrawContext context(mainWindow);
    DrawPoint(context, point);
    DrawLastMoveMark(context, point);
  }
  toMove = -toMove;
  return true;
}

}  // namespace tanvorell
