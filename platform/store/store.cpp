// The registry store as a small text, kept by its medium (store_medium.h):
//   tanvorell-store 1
//   K<TAB>key path
//   V<TAB>key path<TAB>value name<TAB>type<TAB>data as hexadecimal bytes
// Texts are UTF-8. Nothing in the file is trusted: lengths and counts are bounded, numbers
// checked, and a text that breaks any rule reads as an empty store.
#include "platform/store/store.h"
#include "platform/store/store_folder.h"
#include "platform/store/store_medium.h"
#include "platform/system/running_copy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/effects_log.h"
#include "platform/base/wide_text.h"

namespace platform {

struct StoreKey {
  bool inUse = false;
  static constexpr int kPathCapacity = 256;
  WideChar path[kPathCapacity] = {};
};

namespace {

constexpr char kHeader[] = "tanvorell-store 1";
constexpr int kTextCapacity = 256;  // characters of a key path or value name, terminator included
constexpr std::uint32_t kDataCapacity = 256;
// Room for many programs' keys beside the trainer's own.
constexpr int kMaxKeys = 256;
constexpr int kMaxValues = 1024;
constexpr int kKeyHandles = 8;
constexpr std::size_t kMaxFileSize = 1024 * 1024;
constexpr std::uint32_t kTypeNumber = 4;

struct StoredValue {
  int key = 0;
  WideChar name[kTextCapacity] = {};
  std::uint32_t type = 0;
  std::uint8_t data[kDataCapacity] = {};
  std::uint32_t size = 0;
};

struct StoreContent {
  int keyCount = 0;
  WideChar keys[kMaxKeys][kTextCapacity] = {};
  int valueCount = 0;
  StoredValue values[kMaxValues];
};

StoreContent content;
char fileText[kMaxFileSize + 1];
StoreKey handles[kKeyHandles];
bool writesRefused = false;
bool writesBlocked = false;  // the store's place holds something that must not be replaced
bool troubleReported = false;
bool staleWritesRemoved = false;

WideChar FoldCase(WideChar c) {
  return c >= 'A' && c <= 'Z' ? static_cast<WideChar>(c + 32) : c;
}

bool SameText(const WideChar* a, const WideChar* b) {
  int i = 0;
  while (a[i] != 0 && FoldCase(a[i]) == FoldCase(b[i])) ++i;
  return FoldCase(a[i]) == FoldCase(b[i]);
}

// A key path or value name: 1 to 255 characters, none of them a control character.
bool IsValidText(const WideChar* text) {
  const int length = WideLength(text);
  if (length == 0 || length >= kTextCapacity) return false;
  for (int i = 0; i < length; ++i) {
    if (text[i] < 0x20 || text[i] == 0x7F) return false;
  }
  return true;
}

int FindKey(const WideChar* path) {
  for (int i = 0; i < content.keyCount; ++i) {
    if (SameText(content.keys[i], path)) return i;
  }
  return -1;
}

StoredValue* FindValue(int key, const WideChar* name) {
  for (int i = 0; i < content.valueCount; ++i) {
    if (content.values[i].key == key && SameText(content.values[i].name, name)) {
      return &content.values[i];
    }
  }
  return nullptr;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseText(const char* field, std::size_t length, WideChar (&out)[kTextCapacity]) {
  return Utf8ToWide(field, length, out, kTextCapacity) && IsValidText(out);
}

bool ParseNumber(const char* field, std::size_t length, std::uint32_t& number) {
  if (length == 0 || length > 10) return false;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(field[i] - '0');
  }
  if (value > 0xFFFFFFFFu) return false;
  number = static_cast<std::uint32_t>(value);
  return true;
}

bool ParseData(const char* field, std::size_t length, StoredValue& value) {
  if (length % 2 != 0 || length / 2 > kDataCapacity) return false;
  for (std::size_t i = 0; i < length; i += 2) {
    const int high = HexDigit(field[i]);
    const int low = HexDigit(field[i + 1]);
    if (high < 0 || low < 0) return false;
    value.data[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  value.size = static_cast<std::uint32_t>(length / 2);
  return true;
}

// One line without its line break; false when it breaks a rule.
bool ParseLine(const char* line, std::size_t length) {
  constexpr int kMaxFields = 5;
  const char* fields[kMaxFields];
  std::size_t lengths[kMaxFields];
  int count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= length; ++i) {
    if (i < length && line[i] != '\t') continue;
    if (count == kMaxFields) return false;
    fields[count] = line + start;
    lengths[count] = i - start;
    ++count;
    start = i + 1;
  }
  if (count == 2 && lengths[0] == 1 && fields[0][0] == 'K') {
    if (content.keyCount == kMaxKeys) return false;
    WideChar(&path)[kTextCapacity] = content.keys[content.keyCount];
    if (!ParseText(fields[1], lengths[1], path) || FindKey(path) >= 0) return false;
    ++content.keyCount;
    return true;
  }
  if (count == 5 && lengths[0] == 1 && fields[0][0] == 'V') {
    if (content.valueCount == kMaxValues) return false;
    WideChar path[kTextCapacity];
    StoredValue& value = content.values[content.valueCount];
    value = StoredValue{};
    if (!ParseText(fields[1], lengths[1], path) || !ParseText(fields[2], lengths[2], value.name) ||
        !ParseNumber(fields[3], lengths[3], value.type) ||
        !ParseData(fields[4], lengths[4], value)) {
      return false;
    }
    value.key = FindKey(path);
    if (value.key < 0 || FindValue(value.key, value.name) != nullptr) return false;
    ++content.valueCount;
    return true;
  }
  return false;
}

// The header line, then key and value lines; lines may end in CR LF, and blank lines are
// skipped, as an editor may leave them.
bool ParseFile(std::size_t size) {
  std::size_t position = 0;
  bool header = true;
  while (position < size) {
    const char* line = fileText + position;
    const void* end = std::memchr(line, '\n', size - position);
    std::size_t length = end != nullptr
                             ? static_cast<std::size_t>(static_cast<const char*>(end) - line)
                             : size - position;
    position += length + 1;
    if (length > 0 && line[length - 1] == '\r') --length;
    if (header) {
      if (length != sizeof kHeader - 1 || std::memcmp(line, kHeader, length) != 0) return false;
      header = false;
      continue;
    }
    if (length > 0 && !ParseLine(line, length)) return false;
  }
  return !header;
}

// Says once, until the store can be read again, why it could not.
void ReportTrouble(const char* message) {
  if (troubleReported) return;
  troubleReported = true;
  std::fprintf(stderr, "tanvorell: %s\n", message);
}

// Reads the store's text into `content`; an empty store when there is none. A store that
// cannot be used is never destroyed: something that is not a regular file, or a file that
// cannot be read, is left as it is and not written in this run; a text that is not a store is
// kept aside under a name of its own, and the store starts afresh.
void Load() {
  content.keyCount = 0;
  content.valueCount = 0;
  writesBlocked = false;
  // Once each time this copy comes to hold the lock: no other copy is writing then.
  if (!HoldsRunningCopyLock()) {
    staleWritesRemoved = false;
  } else if (!staleWritesRemoved) {
    RemoveStaleStoreWrites();
    staleWritesRemoved = true;
  }
  std::size_t size = 0;
  const StoreTextRead read = ReadStoreText(fileText, kMaxFileSize, size);
  if (read == StoreTextRead::Missing || (read == StoreTextRead::Read && ParseFile(size))) {
    troubleReported = false;
    return;
  }
  const int error = errno;
  content.keyCount = 0;
  content.valueCount = 0;
  char place[600];
  std::snprintf(place, sizeof place, "%s", StoreTextPlace());
  char message[1400];
  if (read == StoreTextRead::NotRegularFile || read == StoreTextRead::Unreadable) {
    if (read == StoreTextRead::NotRegularFile) {
      std::snprintf(message, sizeof message,
                    "the store '%s' is not a regular file: it is not read and not replaced, "
                    "and nothing is stored",
                    place);
    } else {
      std::snprintf(message, sizeof message,
                    "cannot read the store '%s' (%s): it is left as it is, and nothing is "
                    "stored",
                    place, std::strerror(error));
    }
    ReportTrouble(message);
    writesBlocked = true;
    return;
  }
  const char* what = read == StoreTextRead::TooLarge ? "larger than a store can be"
                                                     : "not a store the device can read";
  char keptAs[640];
  if (KeepStoreTextAside(keptAs, sizeof keptAs)) {
    std::snprintf(message, sizeof message,
                  "the store '%s' is %s: kept as '%s', starting without stored values", place, what,
                  keptAs);
    // Said every time: each such text is kept aside once.
    std::fprintf(stderr, "tanvorell: %s\n", message);
    troubleReported = false;
    return;
  }
  std::snprintf(message, sizeof message,
                "the store '%s' is %s and cannot be kept aside: it is left as it is, and "
                "nothing is stored",
                place, what);
  ReportTrouble(message);
  writesBlocked = true;
}

void ReportFull(const WideChar* name) {
  char nameUtf8[kTextCapacity * 3 + 1];
  WideToUtf8(name, nameUtf8, sizeof nameUtf8);
  std::fprintf(stderr,
               "tanvorell: the store has no room for more keys or values: %s is not "
               "stored\n",
               nameUtf8);
}

// Appends printf-style to the file text; false once it does not fit.
bool Append(std::size_t& used, const char* format, const char* a = "", const char* b = "",
            unsigned type = 0) {
  const int written = std::snprintf(fileText + used, kMaxFileSize + 1 - used, format, a, b, type);
  if (written < 0 || used + static_cast<std::size_t>(written) > kMaxFileSize) return false;
  used += static_cast<std::size_t>(written);
  return true;
}

std::size_t FormatContent() {
  std::size_t used = 0;
  char path[kTextCapacity * 3 + 1];
  char name[kTextCapacity * 3 + 1];
  if (!Append(used, "%s\n", kHeader)) return 0;
  for (int k = 0; k < content.keyCount; ++k) {
    WideToUtf8(content.keys[k], path, sizeof path);
    if (!Append(used, "K\t%s\n", path)) return 0;
  }
  for (int v = 0; v < content.valueCount; ++v) {
    const StoredValue& value = content.values[v];
    WideToUtf8(content.keys[value.key], path, sizeof path);
    WideToUtf8(value.name, name, sizeof name);
    if (!Append(used, "V\t%s\t%s\t%u\t", path, name, value.type)) return 0;
    for (std::uint32_t i = 0; i < value.size; ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", value.data[i]);
      if (!Append(used, "%s", hex)) return 0;
    }
    if (!Append(used, "\n")) return 0;
  }
  return used;
}

// Replaces the store's text with `content`; on any failure the store stays as it was.
bool Save() {
  if (writesRefused || writesBlocked) return false;
  const std::size_t size = FormatContent();
  return size > 0 && WriteStoreText(fileText, size);
}

StoreKey* HandleFor(const WideChar* path) {
  for (StoreKey& key : handles) {
    if (!key.inUse) {
      key.inUse = true;
      CopyWide(key.path, StoreKey::kPathCapacity, path);
      return &key;
    }
  }
  return nullptr;
}

void RecordWrite(const WideChar* name, std::uint32_t type, const std::uint8_t* data,
                 std::uint32_t size) {
  char nameUtf8[kTextCapacity * 3 + 1];
  WideToUtf8(name, nameUtf8, sizeof nameUtf8);
  if (type == kTypeNumber && size == 4) {
    std::int32_t number;
    std::memcpy(&number, data, sizeof number);
    LogEffect("store %s %d", nameUtf8, static_cast<int>(number));
    return;
  }
  char hex[kDataCapacity * 2 + 1] = {};
  for (std::uint32_t i = 0; i < size; ++i) std::snprintf(hex + 2 * i, 3, "%02x", data[i]);
  LogEffect("store %s %s", nameUtf8, hex);
}

}  // namespace

void RefuseStoreWrites(bool refuse) {
  writesRefused = refuse;
}

StoreKey* OpenStoreKey(const WideChar* path) {
  if (!IsValidText(path)) return nullptr;
  Load();
  return FindKey(path) >= 0 ? HandleFor(path) : nullptr;
}

StoreKey* CreateStoreKey(const WideChar* path) {
  if (!IsValidText(path)) return nullptr;
  Load();
  if (FindKey(path) < 0) {
    if (content.keyCount == kMaxKeys) {
      ReportFull(path);
      return nullptr;
    }
    CopyWide(content.keys[content.keyCount], kTextCapacity, path);
    ++content.keyCount;
    if (!Save()) return nullptr;
  }
  return HandleFor(path);
}

void CloseStoreKey(StoreKey* key) {
  if (key != nullptr) *key = StoreKey{};
}

bool ReadStoreValue(StoreKey* key, const WideChar* name, void* data, std::uint32_t size) {
  if (key == nullptr || !key->inUse || !IsValidText(name) || data == nullptr) return false;
  Load();
  const int keyIndex = FindKey(key->path);
  if (keyIndex < 0) return false;
  const StoredValue* value = FindValue(keyIndex, name);
  if (value == nullptr || value->size > size) return false;
  std::memcpy(data, value->data, value->size);
  return true;
}

bool WriteStoreValue(StoreKey* key, const WideChar* name, std::uint32_t type, const void* data,
                     std::uint32_t size) {
  if (key == nullptr || !key->inUse || !IsValidText(name) || size > kDataCapacity ||
      (data == nullptr && size > 0)) {
    return false;
  }
  Load();
  int keyIndex = FindKey(key->path);
  if (keyIndex < 0) {
    // The key went from the file since it was opened: it is made again.
    if (content.keyCount == kMaxKeys) {
      ReportFull(name);
      return false;
    }
    keyIndex = content.keyCount++;
    CopyWide(content.keys[keyIndex], kTextCapacity, key->path);
  }
  StoredValue* value = FindValue(keyIndex, name);
  if (value == nullptr) {
    if (content.valueCount == kMaxValues) {
      ReportFull(name);
      return false;
    }
    value = &content.values[content.valueCount++];
    *value = StoredValue{};
    value->key = keyIndex;
    CopyWide(value->name, kTextCapacity, name);
  }
  value->type = type;
  value->size = size;
  if (size > 0) std::memcpy(value->data, data, size);
  if (!Save()) return false;
  RecordWrite(name, type, value->data, size);
  return true;
}

}  // namespace platform
