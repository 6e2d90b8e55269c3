// Reset to the setup, and takeback by silent replay of the kept moves: there is no history of
// positions, only the setup and the move record.
#include <cstring>

#include "app/problem_board.h"
#include "app/window_draw_context.h"
#include "engine/shown_section.h"
#include "platform/drawing/drawing.h"

namespace tanvorell {

void ProblemBoard::ResetPosition(bool invalidate) {
  nextVariationPending = 0;
  capturedByLastMove = 0;
  moveNumber = 1;
  lastMove = {1, 1};
  std::memset(colourGrid, 0, sizeof colourGrid);
  std::memset(labelGrid, 0, sizeof labelGrid);
  moveRecord[0] = '\0';
  toMove = kBlack;
  PlaceSetupStones();
  // The next paint draws the whole board from the position.
  if (invalidate) platform::InvalidateRect(mainWindow, nullptr, false);
}

void ProblemBoard::TakeBackMove() {
  const int keep = moveNumber - 2;
  if (keep >= 0) ReplayMoves(keep);
}

void ProblemBoard::ReplayMoves(int keep) {
  char recordBefore[kMoveRecordSize];
  std::memcpy(recordBefore, moveRecord, sizeof recordBefore);
  recordBefore[kMoveRecordSize - 1] = '\0';
  Grid coloursBefore;
  std::memcpy(coloursBefore, colourGrid, sizeof coloursBefore);
  const BoardPoint lastMoveBefore = lastMove;

  ResetPosition(false);

  if (keep >= 1 && CountRecordedMoves(recordBefore) >= keep) {
    for (int i = 0; i < keep; ++i) {
      const BoardPoint move{LetterToCoordinate(recordBefore[2 * i]),
                            LetterToCoordinate(recordBefore[2 * i + 1])};
      PlayMove(PlayedPointOf(move), false);
    }
  }

  // Only what changed is drawn again, each point on a context of its own.
  const int w = ShownColumns(*this);
  const int h = ShownRows(*this);
  for (int x = 1; x <= w; ++x) {
    for (int y = 1; y <= h; ++y) {
      if (colourGrid[x][y] == coloursBefore[x][y]) continue;
      WindowDrawContext context(mainWindow);
      DrawPoint(context, {x, y});
    }
  }
  if (IsOnBoard(lastMoveBefore) &&
      IsStoneValue(colourGrid[lastMoveBefore.column][lastMoveBefore.row])) {
    WindowDrawContext context(mainWindow);
    DrawPoint(context, lastMoveBefore);  // removes the mark it had
  }
  if (IsOnBoard(lastMove) && IsStoneValue(colourGrid[lastMove.column][lastMove.row])) {
    WindowDrawContext context(mainWindow);
    DrawPoint(context, lastMove);
    DrawLastMoveMark(context, lastMove);
  }
}

}  // namespace tanvorell
