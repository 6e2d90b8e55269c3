#include "platform/base/wide_text.h"

namespace platform {

int WideLength(const WideChar* text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

int CopyWide(WideChar* buffer, int capacity, const WideChar* text) {
  if (buffer == nullptr || capacity <= 0) return 0;
  int count = 0;
  if (text != nullptr) {
    while (count < capacity - 1 && text[count] != 0) {
      buffer[count] = text[count];
      ++count;
    }
  }
  buffer[count] = 0;
  return count;
}

bool WideEqual(const WideChar* a, const WideChar* b) {
  if (a == nullptr || b == nullptr) return a == b;
  int i = 0;
  while (a[i] != 0 && a[i] == b[i]) ++i;
  return a[i] == b[i];
}

std::size_t WideToUtf8(const WideChar* text, char* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  std::size_t used = 0;
  for (int i = 0; text != nullptr && text[i] != 0; ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    char bytes[4];
    std::size_t count = 0;
    if (code < 0x80) {
      bytes[count++] = static_cast<char>(code);
    } else if (code < 0x800) {
      bytes[count++] = static_cast<char>(0xC0 | (code >> 6));
      bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes[count++] = static_cast<char>(0xE0 | (code >> 12));
      bytes[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes[count++] = static_cast<char>(0xF0 | (code >> 18));
      bytes[count++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    if (used + count + 1 > capacity) break;
    for (std::size_t b = 0; b < count; ++b) buffer[used++] = bytes[b];
  }
  buffer[used] = 0;
  return used;
}

bool Utf8ToWide(const char* text, std::size_t length, WideChar* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return false;
  int out = 0;
  std::size_t i = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  while (i < length) {
    const unsigned char lead = bytes[i];
    char32_t code = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      code = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      code = lead & 0x1F;
      extra = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      code = lead & 0x0F;
      extra = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      code = lead & 0x07;
      extra = 3;
    } else {
      return false;
    }
    if (extra > 0 && i + extra >= length) return false;  // cut short
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code < 0xE000)) {
      return false;
    }
    i += extra + 1;
    if (code >= 0x10000) {
      if (out + 2 >= capacity) return false;
      buffer[out++] = static_cast<WideChar>(0xD800 + ((code - 0x10000) >> 10));
      buffer[out++] = static_cast<WideChar>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      if (out + 1 >= capacity) return false;
      buffer[out++] = static_cast<WideChar>(code);
    }
  }
  buffer[out] = 0;
  return true;
}

}  // namespace platform
