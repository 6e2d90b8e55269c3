// Board positions for the engine tests written as pictures: one text row per board row, top row
// first; 'X' a black stone, 'O' a white stone, '.' an empty point.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "app/problem_board.h"

namespace tanvorell::engine_test {

// The diagram in one canonical form: each row without blanks, ended by '\n'; empty rows dropped.
std::string Diagram(std::string_view picture);

// The setup part (black pairs, one space, white pairs) that places the diagram's stones.
std::string SetupTextFor(std::string_view picture);

// The setup part (without its '|') that places these stones.
std::string SetupTextOf(std::initializer_list<BoardPoint> black,
                        std::initializer_list<BoardPoint> white);

// Shows a section of `columns` x `rows` and starts it from this setup part, as a problem's load
// does: the setup text ends with '|', the setup length counts the characters before it, and
// ResetPosition places the stones without invalidating.
void SetUpFromSetupText(ProblemBoard& board, int columns, int rows, std::string_view setupPart);

// Shows a section of `columns` x `rows`, puts the diagram's stones on it as a problem's setup
// (through the setup text and ResetPosition without invalidating), black to move.
void SetUpPosition(ProblemBoard& board, int columns, int rows, std::string_view picture);

// The shown section as a diagram, in the canonical form of Diagram().
std::string ShowBoard(const ProblemBoard& board);

// Everything the engine keeps about the position, to compare before and after an operation.
struct PositionSnapshot {
  BoardPoint lastMove;
  StoneColour toMove = 0;
  std::int32_t moveNumber = 0;
  Grid labelGrid = {};
  Grid colourGrid = {};
  std::int32_t capturedByLastMove = 0;
  std::string moveRecord;
  bool operator==(const PositionSnapshot& other) const;
};
PositionSnapshot Snapshot(const ProblemBoard& board);
void PrintTo(const PositionSnapshot& snapshot, std::ostream* out);

// Empty when every border cell of the colour grid holds 0, else the first one that does not.
std::string BorderFault(const ProblemBoard& board);

// A board on a 176 x 220 screen without a window, so that nothing is drawn.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  void SetUp(int columns, int rows, std::string_view picture) {
    SetUpPosition(board, columns, rows, picture);
  }
  void SetUpStones(int columns, int rows, std::initializer_list<BoardPoint> black,
                   std::initializer_list<BoardPoint> white) {
    SetUpFromSetupText(board, columns, rows, SetupTextOf(black, white));
  }
  bool Play(int column, int row) { return board.PlayMove({column, row}, false); }
  bool Pass() { return board.PlayMove(kPassPoint, false); }
  std::int32_t LabelAt(int column, int row) const { return board.labelGrid[column][row]; }

  std::unique_ptr<ProblemBoard> owner;
  ProblemBoard& board;
};

}  // namespace tanvorell::engine_test
