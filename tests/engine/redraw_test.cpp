// What a move, a pass, a reset and a takeback draw: exactly the points they change, each
// drawn at once, and nothing at all with drawing off.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/effects_log.h"
#include "tests/support/engine_diagram.h"
#include "tests/support/view_test_device.h"

namespace tanvorell::engine_test {
namespace {

constexpr std::uint32_t kSentinel = 0x123456;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

class RedrawTest : public ::testing::Test {
 protected:
  RedrawTest() : board(*device.board) { platform::RecordEffectsInMemory(true); }
  ~RedrawTest() override { platform::RecordEffectsInMemory(false); }

  // The pixels a point's drawing may touch: its square and the stubs of its lines.
  platform::Rect Area(BoardPoint point) const {
    const int x = board.ColumnToX(point.column);
    const int y = board.RowToY(point.row);
    const int r = board.stoneRadius;
    return {x - r - 1, y - r - 1, x + r + 1, y + r + 1};
  }

  void StartWatching() {
    device.FillClient(kSentinel);
    platform::ClearRecordedEffects();
  }

  // Empty when the pixels changed since StartWatching lie inside the areas of exactly these
  // points, and each of them changed; else what differs.
  std::string ChangedPointsFault(std::initializer_list<BoardPoint> expected) const {
    std::vector<int> changedIn(expected.size(), 0);
    const int width = device.window.client.right - device.window.client.left;
    const int height = device.window.client.bottom - device.window.client.top;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (device.ClientPixel(x, y) == kSentinel) continue;
        bool inside = false;
        int index = 0;
        for (const BoardPoint point : expected) {
          const platform::Rect area = Area(point);
          if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
            inside = true;
            ++changedIn[index];
          }
          ++index;
        }
        if (!inside)
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") changed outside the expected points";
      }
    }
    int index = 0;
    for (const BoardPoint point : expected) {
      if (changedIn[index++] == 0)
        return "point (" + std::to_string(point.column) + ", " + std::to_string(point.row) +
               ") was not drawn";
    }
    return "";
  }

  // A pixel inside the stone, clear of the grid lines and of the last-move mark.
  std::uint32_t Body(BoardPoint point) const {
    return device.ClientPixel(board.ColumnToX(point.column) + 2, board.RowToY(point.row) + 1);
  }
  std::uint32_t Centre(BoardPoint point) const {
    return device.ClientPixel(board.ColumnToX(point.column), board.RowToY(point.row));
  }
  std::uint32_t CursorCorner(BoardPoint point) const {
    const int r = board.stoneRadius;
    return device.ClientPixel(board.ColumnToX(point.column) - r, board.RowToY(point.row) - r);
  }

  TestDevice device;
  ProblemBoard& board;
};

constexpr const char* kKoShape = R"(
    .XO.
    XO.O
    .XO.)";

TEST_F(RedrawTest, CaptureDrawsLastMoveNewStoneAndRemovedStone) {
  SetUpPosition(board, 9, 9, kKoShape);
  board.cursor = {7, 7};
  StartWatching();
  ASSERT_TRUE(board.PlayMove({3, 2}, true));
  // (1, 1) is the reset's last move: drawn again as the grid says.
  EXPECT_EQ(ChangedPointsFault({{1, 1}, {3, 2}, {2, 2}}), "");
  EXPECT_EQ(Body({3, 2}), kBlackPixel);
  EXPECT_EQ(Centre({3, 2}), kRed);
  EXPECT_EQ(Body({2, 2}), kYellow);
  EXPECT_EQ(Body({1, 1}), kYellow);
}

TEST_F(RedrawTest, CursorRedrawnOnRemovedStoneAndOldLastMove) {
  SetUpPosition(board, 9, 9, kKoShape);
  board.cursor = {2, 2};
  ASSERT_TRUE(board.PlayMove({3, 2}, true));
  EXPECT_EQ(CursorCorner({2, 2}), kRed);
  ASSERT_TRUE(board.PlayMove({7, 7}, true));
  board.cursor = {7, 7};
  StartWatching();
  ASSERT_TRUE(board.PlayMove({6, 6}, true));
  EXPECT_EQ(ChangedPointsFault({{7, 7}, {6, 6}}), "");
  EXPECT_EQ(CursorCorner({7, 7}), kRed);  // the mark removed, the cursor frame back on top
  EXPECT_EQ(Centre({7, 7}), kWhitePixel);
  // The new stone under the cursor is left for the callers to frame.
  board.cursor = {5, 5};
  StartWatching();
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  EXPECT_NE(CursorCorner({5, 5}), kRed);
}

TEST_F(RedrawTest, NothingDrawnWithDrawOff) {
  SetUpPosition(board, 9, 9, kKoShape);
  StartWatching();
  ASSERT_TRUE(board.PlayMove({3, 2}, false));
  ASSERT_TRUE(board.PlayMove(kPassPoint, false));
  ASSERT_FALSE(board.PlayMove({3, 2}, false));
  board.ResetPosition(false);
  EXPECT_EQ(ChangedPointsFault({}), "");
  EXPECT_STREQ(platform::RecordedEffects(), "");
}

TEST_F(RedrawTest, DrawingDoesNotChangeThePosition) {
  SetUpPosition(board, 9, 9, kKoShape);
  auto silent = std::make_unique<ProblemBoard>();
  SetUpPosition(*silent, 9, 9, kKoShape);
  const BoardPoint moves[] = {{3, 2}, {2, 2}, {9, 9}, kPassPoint, {2, 2}, {3, 2}, {4, 4}};
  for (const BoardPoint move : moves) {
    EXPECT_EQ(board.PlayMove(move, true), silent->PlayMove(move, false));
    EXPECT_EQ(Snapshot(board), Snapshot(*silent));
  }
}

TEST_F(RedrawTest, RefusedMoveDrawsNothing) {
  SetUpPosition(board, 9, 9, kKoShape);
  ASSERT_TRUE(board.PlayMove({3, 2}, true));
  StartWatching();
  EXPECT_FALSE(board.PlayMove({2, 2}, true));  // ko
  EXPECT_FALSE(board.PlayMove({3, 2}, true));  // occupied
  EXPECT_FALSE(board.PlayMove({0, 3}, true));  // off the board
  EXPECT_EQ(ChangedPointsFault({}), "");
}

TEST_F(RedrawTest, PassRedrawsOnlyThePreviousLastMove) {
  SetUpPosition(board, 9, 9, "X");
  board.cursor = {5, 5};
  StartWatching();
  ASSERT_TRUE(board.PlayMove(kPassPoint, true));  // the reset's (1, 1), with its setup stone
  EXPECT_EQ(ChangedPointsFault({{1, 1}}), "");
  EXPECT_EQ(Body({1, 1}), kBlackPixel);
  EXPECT_NE(Centre({1, 1}), kRed);
  StartWatching();
  ASSERT_TRUE(board.PlayMove(kPassPoint, true));  // the last move is now off the board
  EXPECT_EQ(ChangedPointsFault({}), "");
}

TEST_F(RedrawTest, PassDrawsCursorAgainOnPreviousLastMove) {
  SetUpPosition(board, 9, 9, "X");
  board.cursor = {1, 1};
  StartWatching();
  ASSERT_TRUE(board.PlayMove(kPassPoint, true));
  EXPECT_EQ(ChangedPointsFault({{1, 1}}), "");
  EXPECT_EQ(CursorCorner({1, 1}), kRed);
  EXPECT_NE(Centre({1, 1}), kRed);
}

TEST_F(RedrawTest, ReplayKeepingNoMoveOrMoreThanRecordedRedrawsEveryChangedPoint) {
  // Either way the setup comes back; the changed points are drawn one by one, the old last
  // move is empty again and (1, 1) holds no stone, so no mark is drawn anywhere.
  for (const int keep : {0, 10}) {
    SCOPED_TRACE(keep);
    SetUpPosition(board, 9, 9, kKoShape);
    ASSERT_TRUE(board.PlayMove({3, 2}, true));  // takes (2, 2)
    ASSERT_TRUE(board.PlayMove({5, 5}, true));
    ASSERT_TRUE(board.PlayMove({6, 6}, true));
    StartWatching();
    board.ReplayMoves(keep);
    EXPECT_STREQ(board.moveRecord, "");
    EXPECT_EQ(ChangedPointsFault({{3, 2}, {2, 2}, {5, 5}, {6, 6}}), "");
    EXPECT_EQ(Body({2, 2}), kWhitePixel);
    EXPECT_NE(Centre({2, 2}), kRed);
    EXPECT_EQ(Body({6, 6}), kYellow);
    EXPECT_STREQ(platform::RecordedEffects(), "");  // drawn at once, no repaint asked for
  }
}

TEST_F(RedrawTest, TakebackDrawsChangedPointsAndNewLastMove) {
  SetUpPosition(board, 9, 9, kKoShape);
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  ASSERT_TRUE(board.PlayMove({6, 6}, true));
  ASSERT_TRUE(board.PlayMove({3, 2}, true));
  StartWatching();
  board.TakeBackMove();
  EXPECT_EQ(ChangedPointsFault({{3, 2}, {2, 2}, {6, 6}}), "");
  EXPECT_EQ(Body({3, 2}), kYellow);
  EXPECT_EQ(Body({2, 2}), kWhitePixel);
  EXPECT_EQ(Centre({6, 6}), kRed);
  EXPECT_EQ(board.lastMove, (BoardPoint{6, 6}));
}

TEST_F(RedrawTest, TakebackOfMoveAfterPassMarksPreviousStone) {
  SetUpPosition(board, 9, 9, "");
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  ASSERT_TRUE(board.PlayMove({6, 6}, true));
  ASSERT_TRUE(board.PlayMove(kPassPoint, true));
  StartWatching();
  // The old last move is the pass point: only the new last move is drawn, with its mark.
  board.TakeBackMove();
  EXPECT_EQ(ChangedPointsFault({{6, 6}}), "");
  EXPECT_EQ(Centre({6, 6}), kRed);
}

TEST_F(RedrawTest, TakebackReplayingPassOntoOldLastMoveKeepsItsMark) {
  // Black's stone on (9, 9) is taken back, and the pass before it is replayed as a white stone
  // on that very point: it is drawn white, with the last-move mark.
  SetUpPosition(board, 9, 9, "");
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  ASSERT_TRUE(board.PlayMove(kPassPoint, true));
  ASSERT_TRUE(board.PlayMove({9, 9}, true));
  StartWatching();
  board.TakeBackMove();
  EXPECT_STREQ(board.moveRecord, "EEII");
  EXPECT_EQ(ChangedPointsFault({{9, 9}}), "");
  EXPECT_EQ(Body({9, 9}), kWhitePixel);
  EXPECT_EQ(Centre({9, 9}), kRed);
}

TEST_F(RedrawTest, TakebackRemovesMarkFromUnchangedOldLastMove) {
  // Black's pass is replayed as a black stone on (9, 9), where black's taken-back move stood:
  // the point keeps its colour, yet its last-move mark must go.
  SetUpPosition(board, 9, 9, "");
  ASSERT_TRUE(board.PlayMove(kPassPoint, true));
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  ASSERT_TRUE(board.PlayMove({9, 9}, true));
  StartWatching();
  board.TakeBackMove();
  ASSERT_EQ(board.colourGrid[9][9], kBlack);
  EXPECT_EQ(ChangedPointsFault({{9, 9}, {5, 5}}), "");
  EXPECT_EQ(Centre({9, 9}), kBlackPixel);
  EXPECT_EQ(Centre({5, 5}), kRed);
}

TEST_F(RedrawTest, TakebackOfFirstMoveMarksSetupStoneOnOneOne) {
  SetUpPosition(board, 9, 9, "X");
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  StartWatching();
  board.TakeBackMove();
  EXPECT_EQ(ChangedPointsFault({{5, 5}, {1, 1}}), "");
  EXPECT_EQ(Centre({1, 1}), kRed);
  EXPECT_EQ(Body({5, 5}), kYellow);

  SetUpPosition(board, 9, 9, ".X");
  ASSERT_TRUE(board.PlayMove({5, 5}, true));
  StartWatching();
  board.TakeBackMove();
  EXPECT_EQ(ChangedPointsFault({{5, 5}}), "");  // no stone on (1, 1): no mark
}

TEST_F(RedrawTest, TakebackWithNoMoveDrawsNothing) {
  SetUpPosition(board, 9, 9, "X");
  StartWatching();
  board.TakeBackMove();
  EXPECT_EQ(ChangedPointsFault({}), "");
}

TEST_F(RedrawTest, ResetWithInvalidateAsksForWholeRepaint) {
  SetUpPosition(board, 9, 9, "X");
  StartWatching();
  board.ResetPosition(true);
  EXPECT_STREQ(platform::RecordedEffects(), "invalidate 0 0 176 176\n");
  EXPECT_EQ(ChangedPointsFault({}), "");  // nothing drawn at once
}

}  // namespace
}  // namespace tanvorell::engine_test
