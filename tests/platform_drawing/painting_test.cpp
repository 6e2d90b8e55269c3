// Invalidation, painting with its clip, and the fixed pools of contexts, brushes and pens.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/effects_log.h"
#include "platform/drawing/drawing_state.h"
#include "tests/platform_drawing/drawing_fixture.h"

namespace platform {
namespace {

class PaintingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    RecordEffectsInMemory(true);
  }
  void TearDown() override {
    RecordEffectsInMemory(false);
    DrawingTest::TearDown();
  }
  void PaintWholeClient() {
    DrawContext* context = BeginPaint(&window);
    FillRect(context, {0, 0, 24, 24}, brush);
    EndPaint(&window, context);
  }
};

TEST_F(PaintingTest, InvalidateRect_JoinsClippedRectanglesAndRecordsThemAsGiven) {
  const Rect first{2, 3, 5, 6};
  const Rect second{-4, 10, 8, 30};
  InvalidateRect(&window, &first, false);
  InvalidateRect(&window, &second, true);
  EXPECT_TRUE(window.needsPaint);
  EXPECT_EQ(window.updateRegion.left, 0);
  EXPECT_EQ(window.updateRegion.top, 3);
  EXPECT_EQ(window.updateRegion.right, 8);
  EXPECT_EQ(window.updateRegion.bottom, 24);
  InvalidateRect(&window, nullptr, false);
  EXPECT_EQ(std::string(RecordedEffects()),
            "invalidate 2 3 5 6\ninvalidate -4 10 8 30\ninvalidate 0 0 24 24\n");
}

TEST_F(PaintingTest, InvalidateRect_OutsideClientMarksNothing) {
  const Rect outside{30, 30, 40, 40};
  InvalidateRect(&window, &outside, false);
  EXPECT_FALSE(window.needsPaint);
  PaintWholeClient();
  EXPECT_EQ(CountClientPixels(kSentinel), 24 * 24);
}

TEST_F(PaintingTest, InvalidateRect_OfOtherWindowsIsNotRecorded) {
  window.kind = WindowKind::Dialog;
  InvalidateRect(&window, nullptr, false);
  DrawContext* context = BeginPaint(&window);
  EndPaint(&window, context);
  EXPECT_TRUE(context != nullptr);
  EXPECT_STREQ(RecordedEffects(), "");
}

TEST_F(PaintingTest, BeginPaint_ClipsToWhatAwaitsRepaintAndClearsIt) {
  const Rect part{4, 5, 8, 7};
  InvalidateRect(&window, &part, false);
  ClearRecordedEffects();
  PaintWholeClient();
  EXPECT_FALSE(window.needsPaint);
  EXPECT_EQ(CountClientPixels(kBrushColour), 4 * 2);
  EXPECT_EQ(ClientPixel(4, 5), kBrushColour);
  EXPECT_EQ(ClientPixel(7, 6), kBrushColour);
  EXPECT_EQ(ClientPixel(8, 6), kSentinel);
  EXPECT_EQ(ClientPixel(7, 7), kSentinel);
  // Nothing awaits a repaint any more: a second paint draws nothing.
  SetUpDevice(24, 36);
  PaintWholeClient();
  EXPECT_EQ(CountClientPixels(kSentinel), 24 * 24);
  EXPECT_EQ(std::string(RecordedEffects()), "paint\npaint\n");
}

TEST_F(PaintingTest, ImmediateDrawing_IgnoresWhatAwaitsRepaint) {
  const Rect part{4, 5, 8, 7};
  InvalidateRect(&window, &part, false);
  DrawContext* context = GetDrawContext(&window);
  FillRect(context, {0, 0, 24, 24}, brush);
  ReleaseDrawContext(&window, context);
  EXPECT_EQ(CountClientPixels(kBrushColour), 24 * 24);
  EXPECT_TRUE(window.needsPaint);
}

TEST_F(PaintingTest, Contexts_ComeFromFixedPool) {
  DrawContext* taken[kContextPoolSize] = {};
  for (DrawContext*& context : taken) {
    context = GetDrawContext(&window);
    ASSERT_NE(context, nullptr);
  }
  EXPECT_EQ(GetDrawContext(&window), nullptr);
  FillRect(nullptr, {0, 0, 24, 24}, brush);
  ReleaseDrawContext(&window, taken[3]);
  DrawContext* again = GetDrawContext(&window);
  EXPECT_EQ(again, taken[3]);
  for (DrawContext* context : taken) ReleaseDrawContext(&window, context);
  EXPECT_EQ(ContextsInUse(), 0);
}

TEST_F(PaintingTest, BrushesAndPens_ComeFromFixedPools) {
  Brush* brushes[kBrushPoolSize] = {};
  int created = 0;
  while (created < kBrushPoolSize && (brushes[created] = CreateSolidBrush({1, 2, 3})) != nullptr) {
    ++created;
  }
  EXPECT_EQ(CreateSolidBrush({1, 2, 3}), nullptr);
  DeleteBrush(brushes[0]);
  DeleteBrush(WhiteStockBrush());  // the stock brush stays
  Brush* reused = CreateSolidBrush({9, 9, 9});
  EXPECT_EQ(reused, brushes[0]);
  for (int i = 0; i < created; ++i) DeleteBrush(brushes[i]);
  DrawContext* context = GetDrawContext(&window);
  FillRect(context, {0, 0, 2, 2}, WhiteStockBrush());
  ReleaseDrawContext(&window, context);
  EXPECT_EQ(ClientPixel(1, 1), 0xFFFFFFu);

  Pen* pens[kPenPoolSize] = {};
  created = 0;
  while (created < kPenPoolSize && (pens[created] = CreateSolidPen({1, 2, 3})) != nullptr) {
    ++created;
  }
  EXPECT_EQ(CreateSolidPen({1, 2, 3}), nullptr);
  for (int i = 0; i < created; ++i) DeletePen(pens[i]);
  Pen* reusedPen = CreateSolidPen({1, 2, 3});
  EXPECT_NE(reusedPen, nullptr);
  DeletePen(reusedPen);
}

}  // namespace
}  // namespace platform
