// Whole screens compared with reviewed images, pixel for pixel. With TANVORELL_UPDATE_GOLDEN
// set, the images are written afresh instead (look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/screen.h"
#include "tests/support/png_picture.h"
#include "tests/support/view_test_device.h"

namespace tanvorell {
namespace {

std::string GoldenPath(const char* name) {
  return std::string(TANVORELL_SOURCE_DIR) + "/tests/view/golden/" + name;
}

void ExpectScreenMatchesGolden(const char* name) {
  const std::string golden = GoldenPath(name);
  if (std::getenv("TANVORELL_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(platform::WriteScreenshot(golden.c_str()));
    return;
  }
  const support::Picture picture = support::ReadPng(golden);
  const std::vector<std::uint32_t>& expected = picture.pixels;
  const int width = picture.width;
  const int height = picture.height;
  ASSERT_FALSE(expected.empty()) << "cannot read " << golden;
  const platform::Framebuffer& screen = platform::DeviceFramebuffer();
  ASSERT_EQ(width, screen.width);
  ASSERT_EQ(height, screen.height);
  int differing = 0;
  int first = -1;
  for (int i = 0; i < width * height; ++i) {
    if (expected[i] == screen.pixels[i]) continue;
    if (first < 0) first = i;
    ++differing;
  }
  if (differing != 0) {
    const std::string actual = ::testing::TempDir() + name;
    platform::WriteScreenshot(actual.c_str());
    ADD_FAILURE() << differing << " pixels differ from " << golden << ", the first at ("
                  << first % width << ", " << first / width << "); this screen is in " << actual;
  }
}

void Place(ProblemBoard& board, std::initializer_list<BoardPoint> black,
           std::initializer_list<BoardPoint> white) {
  for (const BoardPoint point : black) board.colourGrid[point.column][point.row] = kBlack;
  for (const BoardPoint point : white) board.colourGrid[point.column][point.row] = kWhite;
}

TEST(GoldenScreen, SmallScreen_CornerProblemWithSuccessBanner) {
  TestDevice device(176, 220);
  ProblemBoard& board = *device.board;
  board.problemWidth = 12;
  board.problemHeight = 12;
  board.FitBoardToView();  // cell 14, 13 x 13
  Place(board, {{3, 2}, {4, 2}, {5, 3}, {5, 4}, {2, 4}, {4, 4}},
        {{2, 2}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {3, 4}});
  board.lastMove = {4, 4};
  board.cursor = {6, 5};
  device.PaintAll();
  platform::DrawContext* context = platform::GetDrawContext(&device.window);
  board.DrawHintMark(context, {6, 2});
  board.DrawSuccessBanner(context);
  platform::ReleaseDrawContext(&device.window, context);
  ExpectScreenMatchesGolden("small_screen_success.png");
}

TEST(GoldenScreen, LargeScreen_StudyModeWithChineseGoodBanner) {
  TestDevice device(240, 320);
  ProblemBoard& board = *device.board;
  board.goodText = u"好";
  board.studyMode = 1;  // cell 13, 19 x 19
  Place(board, {{4, 4}, {16, 4}, {3, 16}, {10, 10}, {5, 3}, {17, 17}},
        {{4, 16}, {16, 16}, {3, 3}, {9, 10}, {10, 9}, {18, 18}});
  board.lastMove = {18, 18};
  board.cursor = {11, 10};
  device.PaintAll();
  platform::DrawContext* context = platform::GetDrawContext(&device.window);
  board.DrawGoodBanner(context);
  platform::ReleaseDrawContext(&device.window, context);
  ExpectScreenMatchesGolden("large_screen_study_good.png");
}

}  // namespace
}  // namespace tanvorell
