// The hint: the correct points flash for half a second and the cursor ends on the first one.
#include "app/problem_board.h"
#include "app/window_draw_context.h"
#include "platform/system/system.h"

namespace tanvorell {

namespace {

constexpr std::uint32_t kHintShownMilliseconds = 500;

// The point a hint entry marks: a pass entry marks where the pass would be shown.
BoardPoint EntryPoint(const ProblemBoard& board, const char* entry) {
  return board.PlayedPointOf({LetterToCoordinate(entry[0]), LetterToCoordinate(entry[1])});
}

bool IsEmptyPointOnBoard(const ProblemBoard& board, BoardPoint point) {
  return board.IsOnBoard(point) && board.colourGrid[point.column][point.row] == 0;
}

}  // namespace

void ProblemBoard::ShowHint() {
  if (studyMode) return;
  if (offTree) TakeBack();
  if (toMove == kWhite) return;

  char list[kHintListSize];
  int letters = CollectCorrectMoves(list);
  // No correct move here (a wrong end reached by the reply): go back until there is one.
  while (letters < 2 && CountRecordedMoves(moveRecord) >= 1 && moveNumber > 1) {
    TakeBack();
    letters = CollectCorrectMoves(list);
  }
  if (letters < 2) return;

  for (int i = 0; i + 1 < letters; i += 2) {
    const BoardPoint point = EntryPoint(*this, list + i);
    if (!IsEmptyPointOnBoard(*this, point)) continue;
    WindowDrawContext context(mainWindow);
    DrawHintMark(context, point);
  }

  platform::Wait(kHintShownMilliseconds);

  bool cursorPlaced = false;
  for (int i = 0; i + 1 < letters; i += 2) {
    const BoardPoint point = EntryPoint(*this, list + i);
    if (!IsEmptyPointOnBoard(*this, point)) continue;
    {
      WindowDrawContext context(mainWindow);
      DrawEmptyPoint(context, point);
      // A later entry for the cursor's point must not wipe the frame just drawn there.
      if (cursorPlaced && point == cursor) DrawCursor(context);
    }
    if (!cursorPlaced) {
      EraseCursor();
      cursor = point;
      WindowDrawContext context(mainWindow);
      DrawCursor(context);
      cursorPlaced = true;
    }
  }
}

}  // namespace tanvorell
