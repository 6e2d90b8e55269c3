// The hint: the correct points flash for half a second and the cursor ends on the first one.
#include <cstring>

#include "app/problem_board.h"
#include "platform/drawing/drawing.h"
#include "platform/system/system.h"

namespace tanvorell {

namespace {

constexpr std::uint32_t kHintShownMilliseconds = 500;

// Turns hint entries into points; a pass entry stands for the tenuki point, which is looked up
// once, at the first pass entry, and reused for the rest of the hint.
struct HintPoints {
  const ProblemBoard& board;
  bool tenukiKnown = false;
  BoardPoint tenuki = kPassPoint;

  BoardPoint EntryPoint(const char* entry) {
    const BoardPoint point{LetterToCoordinate(entry[0]), LetterToCoordinate(entry[1])};
    if (!IsPassPoint(point)) return point;
    if (!tenukiKnown) {
      board.FindTenukiPoint(tenuki);
      tenukiKnown = true;
    }
    return tenuki;
  }
};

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
  while (letters < 2 && std::strlen(moveRecord) >= 2 && moveNumber > 1) {
    TakeBack();
    letters = CollectCorrectMoves(list);
  }
  if (letters < 2) return;

  HintPoints points{*this};
  for (int i = 0; i + 1 < letters; i += 2) {
    const BoardPoint point = points.EntryPoint(list + i);
    if (!IsEmptyPointOnBoard(*this, point)) continue;
    platform::DrawContext* context = platform::GetDrawContext(mainWindow);
    DrawHintMark(context, point);
    platform::ReleaseDrawContext(mainWindow, context);
  }

  platform::Wait(kHintShownMilliseconds);

  bool cursorPlaced = false;
  for (int i = 0; i + 1 < letters; i += 2) {
    const BoardPoint point = points.EntryPoint(list + i);
    if (!IsEmptyPointOnBoard(*this, point)) continue;
    platform::DrawContext* context = platform::GetDrawContext(mainWindow);
    DrawEmptyPoint(context, point);
    // A later entry for the cursor's point must not wipe the frame just drawn there.
    if (cursorPlaced && point == cursor) DrawCursor(context);
    platform::ReleaseDrawContext(mainWindow, context);
    if (!cursorPlaced) {
      EraseCursor();
      cursor = point;
      context = platform::GetDrawContext(mainWindow);
      DrawCursor(context);
      platform::ReleaseDrawContext(mainWindow, context);
      cursorPlaced = true;
    }
  }
}

}  // namespace tanvorell
