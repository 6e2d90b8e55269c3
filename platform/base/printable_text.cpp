#include "platform/base/printable_text.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The length of the whole UTF-8 character at `text` that a terminal shows as it is; 0 when the
// byte starts none (a C1 control, a stray or cut sequence, an overlong or surrogate form).
std::size_t ShownCharacterLength(const unsigned char* text, std::size_t left) {
  const unsigned char lead = text[0];
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || length > left) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((text[k] & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xC2 && text[1] < 0xA0) return 0;  // U+0080 to U+009F: controls
  if (lead == 0xE0 && text[1] < 0xA0) return 0;
  if (lead == 0xED && text[1] >= 0xA0) return 0;
  if (lead == 0xF0 && text[1] < 0x90) return 0;
  if (lead == 0xF4 && text[1] >= 0x90) return 0;
  return length;
}

}  // namespace

const char* PrintableText(const char* text, std::size_t length, char* out, std::size_t capacity) {
  if (capacity == 0) return out;
  std::size_t used = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  if (text == nullptr) length = 0;
  for (std::size_t i = 0; i < length;) {
    char piece[8];
    std::size_t pieceLength = 0;
    const unsigned char byte = bytes[i];
    std::size_t taken = 1;
    if (byte >= 0x20 && byte < 0x7F) {
      piece[0] = static_cast<char>(byte);
      pieceLength = 1;
    } else if (byte == '\n' || byte == '\r' || byte == '\t') {
      piece[0] = '\\';
      piece[1] = byte == '\n' ? 'n' : byte == '\r' ? 'r' : 't';
      pieceLength = 2;
    } else if (const std::size_t whole = ShownCharacterLength(bytes + i, length - i); whole > 0) {
      std::memcpy(piece, bytes + i, whole);
      pieceLength = whole;
      taken = whole;
    } else {
      std::snprintf(piece, sizeof piece, "\\x%02X", byte);
      pieceLength = 4;
    }
    if (used + pieceLength >= capacity) break;
    std::memcpy(out + used, piece, pieceLength);
    used += pieceLength;
    i += taken;
  }
  out[used] = 0;
  return out;
}

const char* PrintableText(const char* text, char* out, std::size_t capacity) {
  return PrintableText(text, text != nullptr ? std::strlen(text) : 0, out, capacity);
}

PrintableName::PrintableName(const char* name) {
  PrintableText(name, text, sizeof text);
}

}  // namespace platform
