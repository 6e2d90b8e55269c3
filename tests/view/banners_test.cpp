// The outcome banners and their removal through a repaint of the banner strip.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/effects_log.h"
#include "platform/drawing/drawing.h"
#include "tests/support/view_test_device.h"

namespace tanvorell {
namespace {

// The smallest rectangle of client pixels that differ from the sentinel.
platform::Rect Touched(const TestDevice& device) {
  platform::Rect box{10000, 10000, -1, -1};
  for (int y = 0; y < device.board->viewHeight; ++y) {
    for (int x = 0; x < device.board->viewWidth; ++x) {
      if (device.ClientPixel(x, y) == TestDevice::kSentinel) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

bool OnlyBlackOnWhite(const TestDevice& device, const platform::Rect& area, int& black) {
  black = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t pixel = device.ClientPixel(x, y);
      if (pixel != 0 && pixel != 0xFFFFFF) return false;
      black += pixel == 0 ? 1 : 0;
    }
  }
  return true;
}

enum class Banner { Success, Failure, Good };

struct BannerCase {
  int screenWidth, screenHeight;
  Banner banner;
  const char16_t* upperText;  // what the texts are set to; null leaves the English ones
  const char16_t* lowerText;
  platform::Rect upper;  // where each text's line box lands; empty when none
  platform::Rect lower;
};

class BannerTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerTest, Banner_CentredAtTopOfItsHalf) {
  const BannerCase& c = GetParam();
  TestDevice device(c.screenWidth, c.screenHeight);
  ProblemBoard& board = *device.board;
  if (c.upperText != nullptr) board.successText = board.failureText = c.upperText;
  if (c.lowerText != nullptr) board.continueText = board.goodText = c.lowerText;
  device.FillClient();
  {
    platform::DrawContext* context = platform::GetDrawContext(&device.window);
    if (c.banner == Banner::Success) board.DrawSuccessBanner(context);
    if (c.banner == Banner::Failure) board.DrawFailureBanner(context);
    if (c.banner == Banner::Good) board.DrawGoodBanner(context);
    platform::ReleaseDrawContext(&device.window, context);
  }
  const bool hasUpper = c.upper.right > c.upper.left;
  const platform::Rect expected =
      hasUpper ? platform::Rect{std::min(c.upper.left, c.lower.left), c.upper.top,
                                std::max(c.upper.right, c.lower.right), c.lower.bottom}
               : c.lower;
  const platform::Rect touched = Touched(device);
  EXPECT_EQ(touched.left, expected.left);
  EXPECT_EQ(touched.top, expected.top);
  EXPECT_EQ(touched.right, expected.right);
  EXPECT_EQ(touched.bottom, expected.bottom);
  int black = 0;
  EXPECT_TRUE(OnlyBlackOnWhite(device, c.lower, black));
  EXPECT_GT(black, 20);
  if (hasUpper) {
    EXPECT_TRUE(OnlyBlackOnWhite(device, c.upper, black));
    EXPECT_GT(black, 20);
  }
}

// 176 x 220: the strip is rows 144 .. 175; 240 x 320: rows 244 .. 275.
INSTANTIATE_TEST_SUITE_P(
    Banners, BannerTest,
    ::testing::Values(
        BannerCase{
            176, 220, Banner::Success, nullptr, nullptr, {60, 144, 116, 160}, {60, 160, 116, 176}},
        BannerCase{
            176, 220, Banner::Failure, nullptr, nullptr, {60, 144, 116, 160}, {60, 160, 116, 176}},
        BannerCase{176, 220, Banner::Good, nullptr, nullptr, {}, {72, 160, 104, 176}},
        BannerCase{
            240, 320, Banner::Success, nullptr, nullptr, {92, 244, 148, 260}, {92, 260, 148, 276}},
        BannerCase{176,
                   220,
                   Banner::Success,
                   u"成功",
                   u"请继续",
                   {72, 144, 104, 160},
                   {64, 160, 112, 176}},
        BannerCase{176,
                   220,
                   Banner::Failure,
                   u"失败",
                   u"请继续",
                   {72, 144, 104, 160},
                   {64, 160, 112, 176}},
        BannerCase{176, 220, Banner::Good, nullptr, u"好", {}, {80, 160, 96, 176}}));

TEST(BannerStrip, InvalidatedOnlyWhenOutcomeShown) {
  TestDevice device;
  ProblemBoard& board = *device.board;
  device.PaintAll();
  platform::RecordEffectsInMemory(true);
  board.InvalidateBannerStrip();
  EXPECT_FALSE(device.window.needsPaint);
  EXPECT_STREQ(platform::RecordedEffects(), "");

  for (std::uint8_t ProblemBoard::*flag :
       {&ProblemBoard::solved, &ProblemBoard::failed, &ProblemBoard::nextVariationPending}) {
    board.solved = board.failed = board.nextVariationPending = 0;
    board.*flag = 1;
    platform::ClearRecordedEffects();
    board.InvalidateBannerStrip();
    EXPECT_TRUE(device.window.needsPaint);
    EXPECT_EQ(device.window.updateRegion.top, 144);
    EXPECT_EQ(device.window.updateRegion.bottom, 176);
    EXPECT_EQ(device.window.updateRegion.left, 0);
    EXPECT_EQ(device.window.updateRegion.right, 176);
    EXPECT_STREQ(platform::RecordedEffects(), "invalidate 0 144 176 176\n");
    device.Paint();
  }
  platform::RecordEffectsInMemory(false);
}

TEST(BannerStrip, RepaintOfStripRemovesBannerAndNothingElse) {
  TestDevice device;
  ProblemBoard& board = *device.board;
  board.cursor = {30, 30};
  device.PaintAll();
  {
    platform::DrawContext* context = platform::GetDrawContext(&device.window);
    board.DrawFailureBanner(context);
    platform::ReleaseDrawContext(&device.window, context);
  }
  board.failed = 1;
  board.InvalidateBannerStrip();
  device.FillClient();  // to see which pixels the repaint draws
  device.Paint();
  EXPECT_EQ(Touched(device).top, 144);
  for (int y = 144; y < 176; ++y)
    for (int x = 0; x < 176; ++x) ASSERT_NE(device.ClientPixel(x, y), 0xFFFFFFu) << x << "," << y;
}

}  // namespace
}  // namespace tanvorell
