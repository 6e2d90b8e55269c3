// Coordinate letters, colours, the shown section and the tenuki point.
#include <gtest/gtest.h>

#include "app/board_types.h"
#include "engine/find_char.h"
#include "tests/support/engine_diagram.h"

namespace tanvorell::engine_test {
namespace {

TEST(CoordinateLetters, DecodeAsSignedCodeMinus64) {
  EXPECT_EQ(LetterToCoordinate('A'), 1);
  EXPECT_EQ(LetterToCoordinate('S'), 19);
  EXPECT_EQ(LetterToCoordinate('T'), 20);
  EXPECT_EQ(LetterToCoordinate('@'), 0);
  EXPECT_EQ(LetterToCoordinate('a'), 33);
  EXPECT_EQ(LetterToCoordinate(static_cast<char>(0xC1)), -63 - 64);  // signed byte -63
}

TEST(CoordinateLetters, EncodeTruncatesToSignedByte) {
  EXPECT_EQ(CoordinateToLetter(1), 'A');
  EXPECT_EQ(CoordinateToLetter(19), 'S');
  EXPECT_EQ(CoordinateToLetter(20), 'T');
  EXPECT_EQ(CoordinateToLetter(256 + 1), 'A');
  for (int value = -64; value <= 63; ++value)
    EXPECT_EQ(LetterToCoordinate(CoordinateToLetter(value)), value);
}

TEST(StoneColourOf, IsSignedRemainderByTwo) {
  EXPECT_EQ(StoneColourOf(1), kBlack);
  EXPECT_EQ(StoneColourOf(-1), kWhite);
  EXPECT_EQ(StoneColourOf(0), kNoStone);
  EXPECT_EQ(StoneColourOf(kBorderValue), kBlack);
}

TEST(IsPassPoint, OnlyBothCoordinatesTwenty) {
  EXPECT_TRUE(IsPassPoint({20, 20}));
  EXPECT_FALSE(IsPassPoint({20, 19}));
  EXPECT_FALSE(IsPassPoint({19, 20}));
}

TEST(FindChar, FirstIndexOrMinusOne) {
  EXPECT_EQ(FindChar("AABB CC|", ' '), 4);
  EXPECT_EQ(FindChar("AABB CC|", '|'), 7);
  EXPECT_EQ(FindChar("AABB", '|'), -1);
  EXPECT_EQ(FindChar("", '\0'), -1);
  const char highBytes[] = {'A', static_cast<char>(0xE9), 'B', '\0'};
  EXPECT_EQ(FindChar(highBytes, static_cast<char>(0xE9)), 1);
}

using IsOnBoardTest = EngineTest;

TEST_F(IsOnBoardTest, ShownSectionOnly) {
  SetUp(12, 15, "");
  EXPECT_TRUE(board.IsOnBoard({1, 1}));
  EXPECT_TRUE(board.IsOnBoard({12, 1}));
  EXPECT_TRUE(board.IsOnBoard({12, 15}));
  EXPECT_FALSE(board.IsOnBoard({13, 1}));
  EXPECT_FALSE(board.IsOnBoard({1, 16}));
  EXPECT_FALSE(board.IsOnBoard({0, 5}));
  EXPECT_FALSE(board.IsOnBoard({5, 0}));
  EXPECT_FALSE(board.IsOnBoard(kPassPoint));
}

using FindTenukiPointTest = EngineTest;

// A 9 x 9 picture, empty but for a 3 x 3 block given for columns 7 to 9 of rows 7 to 9.
std::string InBottomRightBlock(std::string_view block) {
  std::string picture;
  for (int row = 1; row <= 6; ++row) picture += ".........\n";
  const std::string rows = Diagram(block);
  for (std::size_t start = 0; start < rows.size(); start = rows.find('\n', start) + 1)
    picture += "......" + rows.substr(start, rows.find('\n', start) - start) + "\n";
  return picture;
}

TEST_F(FindTenukiPointTest, FirstFreePointOfBottomRightBlock) {
  struct Case {
    const char* block;
    BoardPoint expected;
  };
  const Case cases[] = {
      {"...\n...\n...", {9, 9}}, {"...\n...\n..X", {9, 8}}, {"...\n..O\n..X", {9, 7}},
      {"..X\n..O\n..X", {8, 9}}, {".XX\n..O\n.XX", {8, 8}}, {"..X\n.XO\nOXX", {8, 7}},
      {"XXO\n.OX\nOOX", {7, 8}}, {"XXX\nOOO\n.XX", {7, 9}}, {".XX\nOOO\nXXX", {7, 7}},
  };
  for (const Case& c : cases) {
    SetUp(9, 9, InBottomRightBlock(c.block));
    BoardPoint point = kPassPoint;
    board.FindTenukiPoint(point);
    EXPECT_EQ(point, c.expected) << c.block;
  }
}

TEST_F(FindTenukiPointTest, FullBlockLeavesOutputs) {
  SetUp(9, 9, R"(
    .........
    .........
    .........
    .........
    .........
    .........
    ......XOX
    ......OXO
    ......XOX)");
  BoardPoint point = kPassPoint;
  board.FindTenukiPoint(point);
  EXPECT_EQ(point, kPassPoint);
  point = {3, 4};
  board.FindTenukiPoint(point);
  EXPECT_EQ(point, (BoardPoint{3, 4}));
}

TEST_F(FindTenukiPointTest, UsesShownSectionNotWholeBoard) {
  SetUp(12, 15, "");
  BoardPoint point = kPassPoint;
  board.FindTenukiPoint(point);
  EXPECT_EQ(point, (BoardPoint{12, 15}));
}

TEST_F(FindTenukiPointTest, NarrowSectionStaysOnBoard) {
  SetUp(1, 1, "X");
  BoardPoint point = kPassPoint;
  board.FindTenukiPoint(point);
  EXPECT_EQ(point, kPassPoint);
}

TEST_F(EngineTest, FreshBoardHasNoLastMoveOnBoard) {
  EXPECT_EQ(board.lastMove, (BoardPoint{0, 0}));
  EXPECT_FALSE(board.IsOnBoard(board.lastMove));
  EXPECT_EQ(board.toMove, kBlack);
  EXPECT_EQ(board.moveNumber, 1);
  EXPECT_EQ(board.capturedByLastMove, 0);
  EXPECT_STREQ(board.moveRecord, "");
}

}  // namespace
}  // namespace tanvorell::engine_test
