// Arbitrary bytes as the device's registry store file: read as the trainer reads its problem
// number, then a value written and read back, which must give what was written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/store.h"
#include "platform/store/store_folder.h"

namespace {

std::string folder;

constexpr platform::WideChar kKey[] = u"Software\\Kavrim\\Tanvorell";
constexpr platform::WideChar kValue[] = u"CurrentProblemNo";

// A text that is not a store is kept aside, under up to nine names; each input starts without.
void RemoveKeptAside() {
  std::remove((folder + "/registry.corrupt").c_str());
  for (int n = 2; n <= 9; ++n)
    std::remove((folder + "/registry.corrupt-" + std::to_string(n)).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the system offers it: the store is read from a file for every input.
  char pattern[] = "/dev/shm/tanvorell-store-fuzz-XXXXXX";
  char fallback[] = "/tmp/tanvorell-store-fuzz-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) made = mkdtemp(fallback);
  if (made == nullptr) std::abort();
  folder = made;
  platform::SetStoreFolder(folder.c_str());
  std::atexit([] {
    RemoveKeptAside();
    std::remove((folder + "/registry").c_str());
    rmdir(folder.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = folder + "/registry";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  std::uint32_t number = 0;
  if (platform::StoreKey* key = platform::OpenStoreKey(kKey)) {
    platform::ReadStoreValue(key, kValue, &number, sizeof number);
    platform::CloseStoreKey(key);
  }

  platform::StoreKey* key = platform::CreateStoreKey(kKey);
  if (key == nullptr) {
    RemoveKeptAside();
    return 0;
  }
  const std::uint32_t written = number ^ 0x5A5A5A5Au;
  if (platform::WriteStoreValue(key, kValue, 4, &written, sizeof written)) {
    std::uint32_t read = 0;
    if (!platform::ReadStoreValue(key, kValue, &read, sizeof read) || read != written)
      __builtin_trap();
  }
  platform::CloseStoreKey(key);
  RemoveKeptAside();
  return 0;
}
