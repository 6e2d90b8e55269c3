#include "platform/base/effects_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/base/output_file.h"

namespace platform {

namespace {
OutputFile logFile;
bool logOpen = false;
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

bool OpenEffectsLog(const char* path, char* problem, std::size_t capacity) {
  AbandonEffectsLog();
  logOpen = OpenOutputFile(logFile, path);
  if (!logOpen) std::snprintf(problem, capacity, "%s", logFile.problem);
  return logOpen;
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

bool CloseEffectsLog(char* problem, std::size_t capacity) {
  if (!logOpen) return true;
  logOpen = false;
  if (FinishOutputFile(logFile)) return true;
  std::snprintf(problem, capacity, "%s", logFile.problem);
  return false;
}

void AbandonEffectsLog() {
  if (logOpen) AbandonOutputFile(logFile);
  logOpen = false;
}

void LogEffect(const char* format, ...) {
  if (!logOpen && !recordInMemory) return;
  char line[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (logOpen) std::fprintf(logFile.stream, "%s\n", line);
  if (recordInMemory) {
    Memory() += line;
    Memory() += '\n';
  }
}

}  // namespace platform
