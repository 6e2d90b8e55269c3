// Boards and records for the problem data and problem tool tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/problem_board.h"

namespace tanvorell::problems_test {

// A board on a 176 x 220 screen with no window, so that loading asks for no paint.
std::unique_ptr<ProblemBoard> MakeBoard();

// A record written field by field, for the forms the compiler never writes: a spare code with
// its four bits, an explicit depth code, counts that the stream does not hold.
struct RecordFields {
  std::uint32_t white = 0, width = 9, height = 9, node1Code = 0, node1Flag = 0;
  std::uint32_t nodeTotal = 0, black = 0;
  // The stream's fields in order, each (value, width), least significant bit first; the bit
  // after the first 9 x black bits goes to H1 bit 31 as the format asks.
  std::vector<std::pair<std::uint32_t, int>> stream;
};
std::vector<std::uint8_t> BuildRecord(const RecordFields& fields);

// "15 1F 9B" as bytes.
std::vector<std::uint8_t> HexBytes(std::string_view hex);

// The board's problem text after decoding the record from a zeroed work buffer.
struct Decoded {
  int width = 0, height = 0;
  std::string setup, tree;
};
Decoded DecodeRecord(ProblemBoard& board, const std::vector<std::uint8_t>& record);

}  // namespace tanvorell::problems_test
