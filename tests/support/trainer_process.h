// The built trainer run as a process of its own, for the tests that watch it from outside.
#pragma once

#include <string>

namespace tanvorell::support {

// The trainer built beside the tests.
std::string TrainerExecutable();

// A child's exit status from what waitpid or std::system gave; -1 when it ended by a signal.
int ExitStatusOf(int waitStatus);

struct CommandRun {
  int status = -1;
  std::string errors;
};
// Runs a shell command line with its standard error sent to `errorsFile`; its status and errors.
CommandRun RunCommand(const std::string& command, const std::string& errorsFile);

// The number of line ends in a text: a one-line message counts 1.
int LineCount(const std::string& text);

}  // namespace tanvorell::support
