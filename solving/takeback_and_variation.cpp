// Taking moves back and playing the next variation, with the tree position kept in step with
// the move record.
#include "app/problem_board.h"
#include "app/window_draw_context.h"

namespace tanvorell {

namespace {

bool HasMoveToTakeBack(const ProblemBoard& board) {
  return CountRecordedMoves(board.moveRecord) >= 1 && board.moveNumber > 1;
}

void DrawCursorNow(ProblemBoard& board) {
  WindowDrawContext context(board.mainWindow);
  board.DrawCursor(context);
}

}  // namespace

void ProblemBoard::TakeBack() {
  InvalidateBannerStrip();
  if (!HasMoveToTakeBack(*this)) return;
  EraseCursor();
  TakeBackMove();
  StepTreeBack();
  solved = 0;
  failed = 0;
  // Outside study mode the system's reply goes together with the user's move it answered.
  if (!studyMode && toMove == kWhite && HasMoveToTakeBack(*this)) {
    TakeBackMove();
    StepTreeBack();
  }
  cursor = lastMove;
  DrawCursorNow(*this);
  offTree = 0;
}

void ProblemBoard::PlayNextVariation() {
  InvalidateBannerStrip();
  EraseCursor();
  while (currentDepth > nodeDepth[savedNode] && currentNode != savedNode) {
    const int movesBefore = moveNumber;
    TakeBackMove();
    // A replay that cannot rebuild the record (a pass replayed onto a point played later) would
    // otherwise leave this loop with nothing left to take back.
    if (moveNumber == movesBefore) break;
    StepTreeBack();
  }

  if (nextVariationNode > 0) {
    if (PlayMove(PlayedPointOf(NodeMove(nextVariationNode)), true)) {
      currentNode = nextVariationNode;
      currentDepth = currentDepth + 1;
    }
  }
  cursor = lastMove;
  DrawCursorNow(*this);
}

void ProblemBoard::EraseCursor() {
  if (!IsOnBoard(cursor)) return;
  WindowDrawContext context(mainWindow);
  DrawPoint(context, cursor);
}

}  // namespace tanvorell
