// Arbitrary text as a headless device script: every line through the device's script parser,
// whose numbers must stay within 0 .. 65535.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/native/device_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::size_t position = 0;
  while (position <= size) {
    const void* end = std::memchr(text + position, '\n', size - position);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) - position
                       : size - position;
    platform::ScriptLine line;
    const char* problem = nullptr;
    if (platform::ParseScriptLine(text + position, length, line, problem)) {
      if (line.first > 65535 || line.second > 65535) __builtin_trap();
      if (line.action == platform::ScriptAction::Dump && line.path.empty()) __builtin_trap();
    } else if (problem == nullptr) {
      __builtin_trap();  // a refused line always says why
    }
    position += length + 1;
  }
  return 0;
}
