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

// For each label, the pairs of a stone and an empty neighbour; only whether a count is zero
// matters.
struct LibertyCounts {
  std::int32_t perLabel[kLabelCounters];

  bool HasNone(const ProblemBoard& board, int column, int row) const {
    const std::int32_t label = board.labelGrid[column][row];
    return label >= 0 && label < kLabelCounters && perLabel[label] == 0;
  }
};

// Border cells hold the border value meanwhile, so the board's edges give no liberty while the
// points just past a shown section that is smaller than the board do.
void CountLiberties(ProblemBoard& board, LibertyCounts& liberties) {
  for (std::int32_t& counter : liberties.perLabel) counter = 0;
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
        if (!IsStoneValue(value)) ++liberties.perLabel[label];
    }
  }
  board.SetBorder(0);
}

// A stone of the side not to move whose group has no liberty left.
bool IsCaptured(const ProblemBoard& board, const LibertyCounts& liberties, int column, int row) {
  return StoneColourOf(board.colourGrid[column][row]) == -board.toMove &&
         liberties.HasNone(board, column, row);
}

struct Captures {
  int count = 0;
  BoardPoint lastPoint{};  // the last one met, column by column: the ko test's point
};

Captures FindCaptures(const ProblemBoard& board, const LibertyCounts& liberties) {
  Captures captures;
  const int w = ShownColumns(board);
  const int h = ShownRows(board);
  for (int i = 1; i <= w; ++i) {
    for (int j = 1; j <= h; ++j) {
      if (!IsCaptured(board, liberties, i, j)) continue;
      ++captures.count;
      captures.lastPoint = {i, j};
    }
  }
  return captures;
}

// Suicide, or the retake of a single-stone ko: the stone that has just taken one stone is not
// taken back at once. A move that captures is never suicide.
bool IsRefused(const ProblemBoard& board, const LibertyCounts& liberties, BoardPoint point,
               const Captures& captures) {
  if (captures.count == 0) return liberties.HasNone(board, point.column, point.row);
  if (captures.count == 1 && board.capturedByLastMove == 1)
    return captures.lastPoint == board.lastMove;
  return false;
}

void RemoveCaptures(ProblemBoard& board, const LibertyCounts& liberties, bool draw) {
  const int w = ShownColumns(board);
  const int h = ShownRows(board);
  for (int i = 1; i <= w; ++i) {
    for (int j = 1; j <= h; ++j) {
      if (!IsCaptured(board, liberties, i, j)) continue;
      board.colourGrid[i][j] = 0;
      board.labelGrid[i][j] = 0;
      if (!draw) continue;
      const BoardPoint removed{i, j};
      WindowDrawContext context(board.mainWindow);
      board.DrawEmptyPoint(context, removed);
      if (removed == board.cursor) board.DrawCursor(context);
    }
  }
}

// What every played move, stone or pass, writes into the position before its stones change.
void RecordMove(ProblemBoard& board, BoardPoint point, int captured, bool draw) {
  if (draw) RedrawLastMoveWithoutMark(board);
  AppendToRecord(board.moveRecord, point);
  ++board.moveNumber;
  board.lastMove = point;
  board.capturedByLastMove = captured;
}

}  // namespace

bool ProblemBoard::PlayMove(BoardPoint point, bool draw) {
  // Refused before anything is written, so that the record never runs past its buffer.
  if (RecordIsFull(moveRecord)) return false;

  if (IsPassPoint(point)) {
    RecordMove(*this, kPassPoint, 0, draw);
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

  LibertyCounts liberties;
  CountLiberties(*this, liberties);
  const Captures captures = FindCaptures(*this, liberties);
  if (IsRefused(*this, liberties, point, captures)) {
    colourGrid[x][y] = 0;
    std::memcpy(labelGrid, labelsBefore, sizeof labelGrid);
    return false;
  }

  RecordMove(*this, point, captures.count, draw);
  RemoveCaptures(*this, liberties, draw);
  if (draw) {
    WindowDrawContext context(mainWindow);
    DrawPoint(context, point);
    DrawLastMoveMark(context, point);
  }
  toMove = -toMove;
  return true;
}

}  // namespace tanvorell
