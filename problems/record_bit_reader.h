// The bit stream of a problem record (record_format.h): the single bit it starts with, then the
// record's bytes from byte 8 on, each least significant bit first, with room to slip one bit in
// front.
#pragma once

#include <cstdint>

namespace tanvorell {

class RecordBitReader {
 public:
  // `limit` bytes of the record may be read; bits beyond them read as 0, so a record shorter
  // than its counts decodes as if followed by zero bits.
  RecordBitReader(const unsigned char* record, int firstByte, int limit, std::uint32_t firstBit)
      : record_(record), nextByte_(firstByte), limit_(limit), held_(firstBit & 1u), heldCount_(1) {}

  // The next `width` bits (at most 24), the first of them as bit 0 of the result.
  std::uint32_t Read(int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value |= ReadBit() << i;
    return value;
  }

  // Makes `bit` the next bit read, before those still held.
  void SlipIn(std::uint32_t bit) {
    // Bits already read still stand above the held ones; the slipped bit replaces its place.
    held_ = (held_ & ((1u << heldCount_) - 1u)) | ((bit & 1u) << heldCount_);
    ++heldCount_;
  }

 private:
  // Held bits: the next one read is bit heldCount_ - 1 of held_ (the one slipped in last), then
  // the lower ones; a fetched byte is laid below them so that its bit 0 comes out first.
  std::uint32_t ReadBit() {
    if (heldCount_ == 0) Fetch();
    --heldCount_;
    return (held_ >> heldCount_) & 1u;
  }

  void Fetch() {
    const unsigned byte = nextByte_ < limit_ ? record_[nextByte_] : 0u;
    ++nextByte_;
    held_ = 0;
    for (int i = 0; i < 8; ++i) held_ = (held_ << 1) | ((byte >> i) & 1u);
    heldCount_ = 8;
  }

  const unsigned char* record_;
  int nextByte_;
  int limit_;
  std::uint32_t held_;
  int heldCount_;
};

}  // namespace tanvorell
