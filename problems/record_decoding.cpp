// Decoding a problem record (eight header bytes and a bit stream) into the problem text.
#include <cstdint>
#include <cstring>

#include "app/problem_board.h"
#include "problems/problem_store.h"
#include "problems/record_bit_reader.h"

namespace tanvorell {

namespace {

constexpr int kClearedTreeText = 4096;  // 6 characters for each of at most 511 nodes fit
constexpr int kSmallestSide = 3;
constexpr int kPointsPerColumn = 20;
// Room that the setup part keeps for what must follow a black pair: ' ', '|' and the 0; and a
// white pair: '|' and the 0. Pairs beyond it are dropped, so the text never overflows.
constexpr int kRoomAfterBlack = 3;
constexpr int kRoomAfterWhite = 2;

std::uint32_t ReadWord(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::int32_t ClampSide(std::uint32_t side) {
  if (side < kSmallestSide) return kSmallestSide;
  if (side > kLargestBoardSide) return kLargestBoardSide;
  return static_cast<std::int32_t>(side);
}

char ColumnLetter(std::uint32_t pointCode) {
  return CoordinateToLetter(static_cast<std::int32_t>(pointCode / kPointsPerColumn) + 1);
}
char RowLetter(std::uint32_t pointCode) {
  return CoordinateToLetter(static_cast<std::int32_t>(pointCode % kPointsPerColumn) + 1);
}

// A spare code is a single 1, or a 0 and four bits that carry nothing.
void SkipSpareCode(RecordBitReader& reader) {
  if (reader.Read(1) == 0) reader.Read(4);
}

// The move field keeps point code bits 0-4 low, then the flag, then bits 8, 7, 6, 5.
std::uint32_t MoveFieldPointCode(std::uint32_t field) {
  return (field & 0x1Fu) | (((field >> 9) & 1u) << 5) | (((field >> 8) & 1u) << 6) |
         (((field >> 7) & 1u) << 7) | (((field >> 6) & 1u) << 8);
}

void AppendNodeText(char* text, int& length, std::uint32_t depth, std::uint32_t pointCode,
                    std::uint32_t flag) {
  text[length++] = static_cast<char>('0' + depth);
  text[length++] = ColumnLetter(pointCode);
  text[length++] = RowLetter(pointCode);
  text[length++] = static_cast<char>('0' + flag);
  text[length++] = ' ';
  text[length++] = '~';
}

}  // namespace

// The record lies at the start of a buffer of kRecordBufferSize bytes, as in the recordBuffer;
// the stream is never read beyond it.
void ProblemBoard::DecodeProblemRecord(const char* record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(record);
  std::memset(setupText, 0, kSetupTextSize);
  std::memset(treeText, 0, kClearedTreeText);

  const std::uint32_t h1 = ReadWord(bytes);
  const std::uint32_t h2 = ReadWord(bytes + 4);
  problemWidth = ClampSide((h1 >> 12) & 0x1Fu);
  problemHeight = ClampSide((h1 >> 17) & 0x1Fu);
  const std::uint32_t whiteCount = h1 & 0xFFu;
  const std::uint32_t nodeTotal = (h2 >> 13) & 0x1FFu;
  const std::uint32_t blackCount = (h2 >> 22) & 0xFFu;

  RecordBitReader reader(bytes, 8, kRecordBufferSize, h2 >> 31);
  int length = 0;
  for (std::uint32_t i = 0; i < blackCount; ++i) {
    const std::uint32_t code = reader.Read(9);
    if (length + 2 > kSetupTextSize - kRoomAfterBlack) continue;
    setupText[length++] = ColumnLetter(code);
    setupText[length++] = RowLetter(code);
  }
  setupText[length++] = ' ';
  reader.SlipIn(h1 >> 31);
  for (std::uint32_t i = 0; i < whiteCount; ++i) {
    const std::uint32_t code = reader.Read(9);
    if (length + 2 > kSetupTextSize - kRoomAfterWhite) continue;
    setupText[length++] = ColumnLetter(code);
    setupText[length++] = RowLetter(code);
  }
  setupText[length++] = '|';

  int treeLength = 0;
  std::memcpy(treeText, "00000~", 6);
  treeLength = 6;
  if (nodeTotal <= 1) return;

  std::uint32_t depth = 1;
  AppendNodeText(treeText, treeLength, depth, (h1 >> 22) & 0x1FFu, (h2 >> 30) & 1u);
  SkipSpareCode(reader);
  for (std::uint32_t node = 2; node < nodeTotal; ++node) {
    depth = reader.Read(1) != 0 ? depth + 1 : reader.Read(8);
    const std::uint32_t field = reader.Read(10);
    SkipSpareCode(reader);
    AppendNodeText(treeText, treeLength, depth, MoveFieldPointCode(field), (field >> 5) & 1u);
  }
}

}  // namespace tanvorell
