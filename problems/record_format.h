// The problem record, as the trainer decodes it and the problem tools write it: eight header
// bytes, two 32-bit words H1 and H2 each most significant byte first, then a bit stream.
//
// The stream starts with H2's top bit, then the bits of bytes 8, 9, ... each from bit 0 up; a
// field of k bits is the next k bits, its bit 0 first. It carries the black setup stones (a
// point code each), the white setup stones, node 1's spare code, then for every further node
// in listing order its depth code, its move field and its spare code. One bit travels in the
// header: the first bit after the black stones is H1's top bit, slipped into the stream there.
// Node 1 (the first move after the root) keeps its point and flag in the header; the root has
// no data. The last byte is filled up with 0 bits.
#pragma once

#include <cstdint>

namespace tanvorell {

inline constexpr int kRecordHeaderBytes = 8;

// A header field: `width` bits of a header word from bit `shift` up.
struct RecordHeaderField {
  int shift;
  int width;

  constexpr std::uint32_t Mask() const { return (std::uint32_t{1} << width) - 1u; }
  constexpr std::uint32_t Of(std::uint32_t word) const { return (word >> shift) & Mask(); }
  constexpr std::uint32_t Holding(std::uint32_t value) const { return (value & Mask()) << shift; }
};

// H1 (bits 8-11 are not read and written as 0).
inline constexpr RecordHeaderField kWhiteStoneCount{0, 8};
inline constexpr RecordHeaderField kBoardWidthField{12, 5};
inline constexpr RecordHeaderField kBoardHeightField{17, 5};
inline constexpr RecordHeaderField kNode1PointCode{22, 9};
inline constexpr RecordHeaderField kSlippedInBit{31, 1};  // the stream bit after the black stones
// H2 (bits 0-12 are not read and written as 0).
inline constexpr RecordHeaderField kNodeCountField{13, 9};  // the nodes, the root included
inline constexpr RecordHeaderField kBlackStoneCount{22, 8};
inline constexpr RecordHeaderField kNode1Correct{30, 1};
inline constexpr RecordHeaderField kFirstStreamBit{31, 1};

// A point code: 20 x (column - 1) + (row - 1); the pass point (20, 20) is 399.
inline constexpr int kPointCodeBits = 9;
inline constexpr int kPointsPerColumn = 20;
inline constexpr int kPassCode = 399;
constexpr int PointCode(int column, int row) {
  return kPointsPerColumn * (column - 1) + row - 1;
}
constexpr int CodeColumn(int code) {
  return code / kPointsPerColumn + 1;
}
constexpr int CodeRow(int code) {
  return code % kPointsPerColumn + 1;
}

// A depth code: a single 1 for a node one level deeper than the node listed before it, else a 0
// followed by the depth in 8 bits.
inline constexpr std::uint32_t kOneLevelDeeper = 1;
inline constexpr int kExplicitDepthBits = 8;

// The move field: point code bits 0-4, the correct flag, then point code bits 8, 7, 6, 5.
inline constexpr int kMoveFieldBits = 10;
constexpr std::uint32_t MoveField(std::uint32_t pointCode, bool correct) {
  return (pointCode & 0x1Fu) | (std::uint32_t{correct} << 5) | (((pointCode >> 8) & 1u) << 6) |
         (((pointCode >> 7) & 1u) << 7) | (((pointCode >> 6) & 1u) << 8) |
         (((pointCode >> 5) & 1u) << 9);
}
constexpr std::uint32_t MoveFieldPointCode(std::uint32_t field) {
  return (field & 0x1Fu) | (((field >> 9) & 1u) << 5) | (((field >> 8) & 1u) << 6) |
         (((field >> 7) & 1u) << 7) | (((field >> 6) & 1u) << 8);
}
constexpr bool MoveFieldCorrect(std::uint32_t field) {
  return ((field >> 5) & 1u) != 0;
}

// A spare code: a single 1, as the tools write it, or a 0 followed by four bits that carry
// nothing.
inline constexpr std::uint32_t kShortSpareCode = 1;
inline constexpr int kLongSpareCodeBits = 4;

}  // namespace tanvorell
