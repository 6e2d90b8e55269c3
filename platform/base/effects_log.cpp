#include "platform/base/effects_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform {

namespace {
std::FILE* logFile = nullptr;
bool recordInMemory = false;
// Reserved once so that recording on the paths of play does not allocate in the usual case.
std::string& Memory() {
  static std::string memory = [] {
    std::string text;
    text.reserve(1 << 16);
    return text;
  }();
  return memory;
}
}  // namespace

bool OpenEffectsLog(const char* path) {
  CloseEffectsLog();
  logFile = std::fopen(path, "w");
  return logFile != nullptr;
}

void RecordEffectsInMemory(bool on) {
  recordInMemory = on;
  Memory().clear();
}

const char* RecordedEffects() {
  return Memory().c_str();
}
void ClearRecordedEffects() {
  Memory().clear();
}

void CloseEffectsLog() {
  if (logFile != nullptr) std::fclose(logFile);
  logFile = nullptr;
}

void LogEffect(const char* format, ...) {
  if (logFile == nullptr && !recordInMemory) return;
  char line[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (logFile != nullptr) std::fprintf(logFile, "%s\n", line);
  if (recordInMemory) {
    Memory() += line;
    Memory() += '\n';
  }
}

}  // namespace platform
