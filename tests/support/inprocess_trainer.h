// The trainer run inside this process on the headless device, as the device's loader runs it,
// with its input from a function instead of a script: for tests and benchmarks that look at the
// state between events or measure one event, without a process start per run.
#pragma once

#include <string>

#include "tests/support/temporary_folder.h"

namespace tanvorell::inprocess {

struct TrainerSetup {
  int screenWidth = 176;
  int screenHeight = 220;
  bool chinese = false;
  // The device's --home: the store and the running-copy lock. Must exist.
  std::string home;
};

// Called whenever the program is idle (its queue empty, nothing to paint), also while a dialog
// or a message box is open. It gives input through platform/device_input.h or runs a script
// line, and returns true; false ends the input: the device then closes what is open and sends
// the close request to the main window.
using Feeder = bool (*)(void* context);

// Builds the program's static state, runs its entry until the message loop ends, and destroys
// the state again; the entry's exit code. Runs may follow one another in the same process.
int RunTrainer(const TrainerSetup& setup, Feeder feed, void* context);

// The device's home for an in-process run: a fresh private folder, removed at the end.
class TemporaryHome : public support::TemporaryFolder {
 public:
  TemporaryHome() : TemporaryFolder("inprocess") {}
};

}  // namespace tanvorell::inprocess
