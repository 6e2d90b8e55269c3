// The store's medium in the browser: the store's text as one item of the page's localStorage,
// kept per site by the browser. setItem replaces the whole item at once, so a reader (another
// tab included) sees the old text or the new, never a mix.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>

#include "platform/store/store_folder.h"
#include "platform/store/store_medium.h"

namespace platform {

namespace {

constexpr char kPlace[] = "localStorage item tanvorell-store";

// The item's UTF-8 bytes into text[0, capacity): their count; -1 when there is no item, -2
// when the browser's storage cannot be used (turned off, or refused to this page), -3 when
// the item is longer than the buffer.
EM_JS(int, ReadStoreItem, (char* text, int capacity),
      { return Module.tanvorellPage.readStore(HEAPU8, text, capacity); });
// 1 when the item now holds the text; 0 when the storage refused it (turned off, full).
EM_JS(int, WriteStoreItem, (const char* text, int size),
      { return Module.tanvorellPage.writeStore(HEAPU8, text, size); });
// Moves the item to the first free name 'tanvorell-store.unreadable-N'; its N, or 0 when it
// cannot be moved.
EM_JS(int, CopyStoreItemAside, (), { return Module.tanvorellPage.keepStoreAside(); });

}  // namespace

// The page has one store; the folder of the desktop's file does not apply.
void SetStoreFolder(const char*) {}

const char* StoreTextPlace() {
  return kPlace;
}

StoreTextRead ReadStoreText(char* text, std::size_t capacity, std::size_t& size) {
  const int read = ReadStoreItem(text, static_cast<int>(capacity));
  if (read == -1) return StoreTextRead::Missing;
  if (read == -2) {
    errno = EACCES;
    return StoreTextRead::Unreadable;
  }
  if (read < 0) return StoreTextRead::TooLarge;
  size = static_cast<std::size_t>(read);
  return StoreTextRead::Read;
}

bool WriteStoreText(const char* text, std::size_t size, char* problem, std::size_t capacity) {
  if (WriteStoreItem(text, static_cast<int>(size)) != 0) return true;
  std::snprintf(problem, capacity, "the browser's storage refused it (turned off, or full)");
  return false;
}

bool KeepStoreTextAside(char* keptAs, std::size_t capacity) {
  const int copy = CopyStoreItemAside();
  if (copy == 0) return false;
  std::snprintf(keptAs, capacity, "localStorage item tanvorell-store.unreadable-%d", copy);
  return true;
}

// A write of the browser's storage leaves nothing behind.
void RemoveStaleStoreWrites() {}

}  // namespace platform
