// Value types of the board: points, colours, coordinate letters, the grids and the move record.
#pragma once

#include <cstdint>

namespace tanvorell {

// Column first, then row; both 1-based from the top-left corner of the shown section.
struct BoardPoint {
  std::int32_t column = 0;
  std::int32_t row = 0;
  friend constexpr bool operator==(BoardPoint, BoardPoint) = default;
};

// +1 black, -1 white, 0 none; also the side to move.
using StoneColour = std::int32_t;
inline constexpr StoneColour kBlack = 1;
inline constexpr StoneColour kWhite = -1;
inline constexpr StoneColour kNoStone = 0;

// The colour grid's value for a border cell, only while liberties are counted.
inline constexpr std::int32_t kBorderValue = 9;

// The board's columns and rows, and so the largest section shown and the largest problem.
inline constexpr int kLargestBoardSide = 19;
// The grids keep a border cell on each side of the board.
inline constexpr int kGridSize = kLargestBoardSide + 2;
inline constexpr int kPassCoordinate = kLargestBoardSide + 1;
inline constexpr BoardPoint kPassPoint{kPassCoordinate, kPassCoordinate};

// Indexed [column][row], border cells at 0 and 20.
using Grid = std::int32_t[kGridSize][kGridSize];

inline constexpr int kMoveRecordSize = 1024;
inline constexpr int kMaxRecordedMoves = (kMoveRecordSize - 1) / 2;  // 511

// Letters in a move record, never counted past its buffer.
constexpr int MoveRecordLength(const char* record) {
  int length = 0;
  while (length < kMoveRecordSize && record[length] != '\0') ++length;
  return length;
}
// Moves in a move record: two letters each, "TT" for a pass.
constexpr int CountRecordedMoves(const char* record) {
  return MoveRecordLength(record) / 2;
}

// -1, 0 or +1: the remainder on division by 2, with the value's sign (9 gives +1).
constexpr StoneColour StoneColourOf(std::int32_t value) {
  return value % 2;
}
constexpr bool IsPassPoint(BoardPoint point) {
  return point.column == kPassCoordinate && point.row == kPassCoordinate;
}
constexpr std::int32_t LetterToCoordinate(char letter) {
  return static_cast<std::int8_t>(letter) - 64;
}
constexpr char CoordinateToLetter(std::int32_t value) {
  return static_cast<char>(static_cast<std::int8_t>(value) + 64);
}

}  // namespace tanvorell
