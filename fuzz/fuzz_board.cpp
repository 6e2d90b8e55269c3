#include "fuzz/fuzz_board.h"

#include <cstring>
#include <new>

#include "platform/base/resources.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "shell/resources.h"

namespace tanvorell::fuzz {

namespace {
alignas(ProblemBoard) unsigned char boardStorage[sizeof(ProblemBoard)];
}  // namespace

FuzzBoard::FuzzBoard(int screenWidth, int screenHeight) {
  // Set up again only when the size changes: a new screen is a large allocation.
  if (platform::ScreenWidth() != screenWidth || platform::ScreenHeight() != screenHeight)
    platform::SetUpScreen(screenWidth, screenHeight);
  window.kind = platform::WindowKind::TopLevel;
  window.alive = true;
  window.visible = true;
  window.frame = {0, platform::kStatusBarHeight, screenWidth,
                  screenHeight - platform::kSoftKeyBarHeight};
  window.client = window.frame;
  board = new (boardStorage) ProblemBoard();
  board->mainWindow = &window;
  board->successText = u"Success";
  board->failureText = u"Failure";
  board->goodText = u"Good";
  board->continueText = u"Press #";
}

FuzzBoard::~FuzzBoard() {
  board->~ProblemBoard();
}

void PrepareDevice() {
  platform::SetUpScreen(240, 320);
  platform::LoadDefaultFont();
  // The wave sounds are looked up as on the device.
  platform::SetProgramResources(&resourceTable);
}

void CheckPosition(const ProblemBoard& board) {
  for (int i = 0; i < kGridSize; ++i) {
    if (board.colourGrid[0][i] != 0 || board.colourGrid[kGridSize - 1][i] != 0 ||
        board.colourGrid[i][0] != 0 || board.colourGrid[i][kGridSize - 1] != 0)
      __builtin_trap();
  }
  const std::size_t recorded = strnlen(board.moveRecord, kMoveRecordSize);
  if (recorded == kMoveRecordSize || recorded != 2 * static_cast<std::size_t>(board.moveNumber - 1))
    __builtin_trap();
}

}  // namespace tanvorell::fuzz
