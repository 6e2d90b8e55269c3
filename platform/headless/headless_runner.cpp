#include "platform/headless/headless_runner.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/output_file.h"
#include "platform/drawing/screen.h"
#include "platform/store/running_copy.h"
#include "platform/store/store.h"
#include "platform/store/store_folder.h"
#include "platform/windows/device_input.h"
#include "platform/windows/windowing.h"

namespace platform {

namespace {

constexpr std::size_t kMaxLineLength = 16384;
constexpr int kStreamPollMs = 100;

std::vector<ScriptLine>* scriptLines = nullptr;
std::size_t nextLine = 0;
std::FILE* scriptStream = nullptr;
int streamLineNumber = 0;
bool runStopped = false;
bool outputFailed = false;
void (*stateWriter)(std::FILE*) = nullptr;

void ReportMalformed(const char* source, int lineNumber, const char* problem) {
  std::fprintf(stderr, "tanvorell: %s line %d: %s\n", source, lineNumber, problem);
}

// Standard input is read with its own buffer, so that waiting for it (while serving a second
// copy's request) never misses lines that were already read.
char streamBuffer[2 * kMaxLineLength];
std::size_t streamFilled = 0;
bool streamEnded = false;

// Reads more of the stream; false at its end or on an error.
bool FillStreamBuffer() {
  const int descriptor = fileno(scriptStream);
  for (;;) {
    pollfd waiting{descriptor, POLLIN, 0};
    const int ready = poll(&waiting, 1, kStreamPollMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
      ServeRunningCopyRequests();
      continue;
    }
    const ssize_t count =
        read(descriptor, streamBuffer + streamFilled, sizeof streamBuffer - streamFilled);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    streamFilled += static_cast<std::size_t>(count);
    return true;
  }
}

// The next line of the stream without its line break; false at its end. A line longer than
// kMaxLineLength comes back cut, with `tooLong` set.
bool NextStreamLine(char* line, std::size_t& length, bool& tooLong) {
  tooLong = false;
  for (;;) {
    const void* end = std::memchr(streamBuffer, '\n', streamFilled);
    if (end != nullptr || streamEnded || streamFilled > kMaxLineLength) {
      if (end == nullptr && streamFilled == 0) return false;
      std::size_t taken =
          end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - streamBuffer)
                         : streamFilled;
      if (taken > kMaxLineLength) {
        taken = kMaxLineLength;
        tooLong = true;
      }
      std::memcpy(line, streamBuffer, taken);
      length = taken;
      const std::size_t consumed = end != nullptr && !tooLong ? taken + 1 : taken;
      std::memmove(streamBuffer, streamBuffer + consumed, streamFilled - consumed);
      streamFilled -= consumed;
      return true;
    }
    if (!FillStreamBuffer()) streamEnded = true;
  }
}

// The next line of the stream, parsed; false at its end. A malformed line stops the run.
bool ReadStreamLine(ScriptLine& parsed) {
  static char line[kMaxLineLength];
  std::size_t length = 0;
  bool tooLong = false;
  if (!NextStreamLine(line, length, tooLong)) return false;
  ++streamLineNumber;
  const char* problem = "the line is too long";
  if (!tooLong && ParseScriptLine(line, length, parsed, problem)) return true;
  ReportMalformed("script", streamLineNumber, problem);
  runStopped = true;
  RefuseStoreWrites(true);
  PostQuitMessage(2);
  parsed = ScriptLine{};
  return true;
}

}  // namespace

bool LoadScriptFile(const char* path, std::vector<ScriptLine>& lines) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "tanvorell: --script: cannot read '%s': %s\n", path, std::strerror(errno));
    return false;
  }
  std::string text;
  char chunk[4096];
  std::size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, count);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "tanvorell: --script: cannot read '%s'\n", path);
    return false;
  }
  lines.clear();
  std::size_t position = 0;
  int lineNumber = 0;
  while (position < text.size()) {
    std::size_t end = text.find('\n', position);
    if (end == std::string::npos) end = text.size();
    ++lineNumber;
    ScriptLine parsed;
    const char* problem = nullptr;
    if (!ParseScriptLine(text.data() + position, end - position, parsed, problem)) {
      ReportMalformed(path, lineNumber, problem);
      return false;
    }
    if (parsed.action != ScriptAction::Skip) lines.push_back(std::move(parsed));
    position = end + 1;
  }
  return true;
}

void UseScriptLines(std::vector<ScriptLine>* lines) {
  scriptLines = lines;
  nextLine = 0;
  scriptStream = nullptr;
}

void UseScriptStream(std::FILE* stream) {
  scriptLines = nullptr;
  scriptStream = stream;
  streamLineNumber = 0;
  streamFilled = 0;
  streamEnded = false;
}

void UseNoScript() {
  scriptLines = nullptr;
  scriptStream = nullptr;
}

void SetStateWriter(void (*writeState)(std::FILE* out)) {
  stateWriter = writeState;
}

bool ScriptRunStopped() {
  return runStopped;
}
bool ScriptOutputFailed() {
  return outputFailed;
}

bool WriteStateFile(const char* path) {
  static OutputFile out;
  if (OpenOutputFile(out, path)) {
    if (stateWriter != nullptr) stateWriter(out.stream);
    if (FinishOutputFile(out)) return true;
  }
  std::fprintf(stderr, "tanvorell: cannot write the state to '%s': %s\n", path, out.problem);
  return false;
}

void RunScriptLine(const ScriptLine& line) {
  switch (line.action) {
    case ScriptAction::Skip:
      break;
    case ScriptAction::Key:
      PressKey(line.first);
      break;
    case ScriptAction::Back:
      PressBack();
      break;
    case ScriptAction::Tap:
      TapStylus(static_cast<int>(line.first), static_cast<int>(line.second));
      break;
    case ScriptAction::StylusMove:
      MoveStylus(static_cast<int>(line.first), static_cast<int>(line.second));
      break;
    case ScriptAction::RightClick:
      RightClickStylus(static_cast<int>(line.first), static_cast<int>(line.second));
      break;
    case ScriptAction::Command:
      SendCommandInput(line.first);
      break;
    case ScriptAction::SoftKeyLeft:
      PressSoftKey(SoftKey::Left);
      break;
    case ScriptAction::SoftKeyRight:
      PressSoftKey(SoftKey::Right);
      break;
    case ScriptAction::AltSlash:
      PressAltCharacter(u'/');
      break;
    case ScriptAction::Type:
      for (char16_t character : line.text) TypeCharacter(character);
      break;
    case ScriptAction::Ok:
      PressOk();
      break;
    case ScriptAction::Cancel:
      PressCancel();
      break;
    case ScriptAction::Dump:
      if (!WriteStateFile(line.path.c_str())) outputFailed = true;
      break;
    case ScriptAction::Screenshot: {
      char problem[160];
      if (!WriteScreenshot(line.path.c_str(), problem, sizeof problem)) {
        std::fprintf(stderr, "tanvorell: cannot write the screenshot to '%s': %s\n",
                     line.path.c_str(), problem);
        outputFailed = true;
      }
      break;
    }
  }
}

bool FeedScriptLine() {
  if (runStopped) return false;
  if (scriptLines != nullptr) {
    if (nextLine >= scriptLines->size()) return false;
    RunScriptLine((*scriptLines)[nextLine++]);
    return true;
  }
  if (scriptStream == nullptr) return false;
  ScriptLine line;
  if (!ReadStreamLine(line)) return false;
  RunScriptLine(line);
  return true;
}

}  // namespace platform
