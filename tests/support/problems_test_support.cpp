#include "tests/support/problems_test_support.h"

#include <cstdlib>

#include "platform/drawing/screen.h"
#include "tools/problem_record.h"

namespace tanvorell::problems_test {

std::unique_ptr<ProblemBoard> MakeBoard() {
  platform::SetUpScreen(176, 220);
  return std::make_unique<ProblemBoard>();
}

std::vector<std::uint8_t> BuildRecord(const RecordFields& fields) {
  std::vector<bool> bits;
  for (const auto& [value, width] : fields.stream)
    for (int i = 0; i < width; ++i) bits.push_back(((value >> i) & 1u) != 0);
  const std::size_t slipped = 9 * fields.black;
  while (bits.size() < slipped + 2) bits.push_back(false);
  const std::uint32_t slippedBit = bits[slipped];
  bits.erase(bits.begin() + static_cast<std::ptrdiff_t>(slipped));

  const std::uint32_t h1 = fields.white | (fields.width << 12) | (fields.height << 17) |
                           (fields.node1Code << 22) | (slippedBit << 31);
  const std::uint32_t h2 = (fields.nodeTotal << 13) | (fields.black << 22) |
                           (fields.node1Flag << 30) | (std::uint32_t{bits.front()} << 31);
  std::vector<std::uint8_t> record;
  for (std::uint32_t word : {h1, h2})
    for (int shift = 24; shift >= 0; shift -= 8)
      record.push_back(static_cast<std::uint8_t>(word >> shift));
  for (std::size_t i = 1; i < bits.size(); i += 8) {
    std::uint8_t byte = 0;
    for (std::size_t b = 0; b < 8 && i + b < bits.size(); ++b)
      if (bits[i + b]) byte |= static_cast<std::uint8_t>(1u << b);
    record.push_back(byte);
  }
  return record;
}

std::vector<std::uint8_t> HexBytes(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  std::string digits;
  for (char ch : hex)
    if (ch != ' ') digits += ch;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(
        static_cast<std::uint8_t>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
  return bytes;
}

Decoded DecodeRecord(ProblemBoard& board, const std::vector<std::uint8_t>& record) {
  tools::DecodeRecordIntoBoard(board, record);
  return {board.problemWidth, board.problemHeight, board.setupText, board.treeText};
}

}  // namespace tanvorell::problems_test
