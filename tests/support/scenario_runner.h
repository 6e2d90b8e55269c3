// Runs the real trainer executable on the headless device for scenario tests: whole runs from a
// script, or a live session fed line by line whose state can be read at any point.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/scenario_json.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace tanvorell::scenario {

// A fresh folder for one test: the device's --home (store and running-copy lock) and the
// run's files. Removed with everything in it when the test ends.
class TrainerHome {
 public:
  TrainerHome();

  const std::string& Dir() const { return folder_.Path(); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

 private:
  support::TemporaryFolder folder_;
};

using support::ReadFile;
using support::TrainerExecutable;
using support::WriteFile;
// Writes the device's store file in the home with the problem number as the only value, as a
// run that ended on that number would have left it.
void WriteStoredProblemNumber(const TrainerHome& home, int number);
// The state dump in a file; fails the test and gives a Null value when it is missing or bad.
JsonValue ReadState(const std::string& path);

struct TrainerRun {
  int exitStatus = -1;
  std::string effects;  // the effects log, one effect a line
  std::string errors;   // standard error
  JsonValue state;      // the state dump written as the run ended

  std::vector<std::string> EffectLines() const;
  // The effect lines that begin with `prefix`.
  std::vector<std::string> EffectsStartingWith(const std::string& prefix) const;
};

// One headless run with the script's lines; `options` go before the device's own (e.g.
// {"--lang", "zh"}).
TrainerRun RunTrainer(const TrainerHome& home, const std::string& script,
                      const std::vector<std::string>& options = {});

// The same while the running-copy lock in the home is held by another process that has no
// window: as if a copy were still starting, or had hung.
TrainerRun RunTrainerWhileLockIsHeld(const TrainerHome& home, const std::string& script);

// A running trainer whose script comes from this session, line by line, through its standard
// input. The device reads a line only when the program is idle, so State() sees the effect of
// every line sent before it.
class TrainerSession {
 public:
  explicit TrainerSession(const TrainerHome& home, const std::vector<std::string>& options = {});
  ~TrainerSession();
  TrainerSession(const TrainerSession&) = delete;
  TrainerSession& operator=(const TrainerSession&) = delete;

  // One or more script lines; the last line break may be left out.
  void Send(const std::string& lines);
  // Sends a dump line and waits until the dump has been written.
  JsonValue State();
  // Ends the script and waits for the program; its exit status.
  int Finish();
  // The effects log; complete once Finish has returned.
  std::string Effects() const;
  // Every line sent but the dumps, as a script that repeats the session in another run.
  const std::string& Transcript() const { return transcript_; }

 private:
  const TrainerHome& home_;
  std::string transcript_;
  std::FILE* input_ = nullptr;
  bool running_ = true;
  int dumps_ = 0;
};

}  // namespace tanvorell::scenario
