#include "tests/support/trainer_process.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/file_contents.h"

namespace tanvorell::support {

std::string TrainerExecutable() {
  return std::string(TANVORELL_BINARY_DIR) + "/tanvorell";
}

int ExitStatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

CommandRun RunCommand(const std::string& command, const std::string& errorsFile) {
  const std::string whole = command + " 2> '" + errorsFile + "'";
  const int wait = std::system(whole.c_str());
  return {ExitStatusOf(wait), ReadFile(errorsFile)};
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace tanvorell::support
