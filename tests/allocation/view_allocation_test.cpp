// Drawing the board, its marks and the banners allocates nothing once the glyphs are cached.
#include <gtest/gtest.h>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawing_state.h"
#include "tests/allocation/counting_allocator.h"
#include "tests/support/view_test_device.h"

namespace tanvorell {
namespace {

// A repaint and every immediate drawing the trainer does; the number of allocations made,
// through operator new or by the font engine.
long DrawEverything(TestDevice& device) {
  ProblemBoard& board = *device.board;
  const long before = AllocationCount() + platform::FontMemoryRequests();
  device.PaintAll();
  platform::DrawContext* context = platform::GetDrawContext(&device.window);
  board.DrawBoard(context);
  board.DrawPoint(context, {3, 3});
  board.DrawPoint(context, {4, 4});
  board.DrawHintMark(context, {6, 6});
  board.DrawLastMoveMark(context, board.lastMove);
  board.DrawCursor(context);
  board.DrawSuccessBanner(context);
  board.DrawFailureBanner(context);
  board.DrawGoodBanner(context);
  platform::ReleaseDrawContext(&device.window, context);
  board.solved = 1;
  board.InvalidateBannerStrip();
  device.Paint();
  board.solved = 0;
  return AllocationCount() + platform::FontMemoryRequests() - before;
}

TEST(ViewAllocation, DrawingBoardAndBannersAllocatesNothing) {
  for (const bool chinese : {false, true}) {
    TestDevice device;
    ProblemBoard& board = *device.board;
    if (chinese) {
      board.successText = u"成功";
      board.failureText = u"失败";
      board.goodText = u"好";
      board.continueText = u"请继续";
    }
    board.colourGrid[3][3] = kBlack;
    board.colourGrid[4][4] = kWhite;
    board.lastMove = {4, 4};
    board.studyMode = chinese ? 1 : 0;
    DrawEverything(device);  // warm-up: the first use of a glyph renders it into the cache
    EXPECT_EQ(DrawEverything(device), 0) << (chinese ? "Chinese" : "English");
  }
}

}  // namespace
}  // namespace tanvorell
