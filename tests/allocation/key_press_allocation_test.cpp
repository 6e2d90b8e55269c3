// The whole handling of the user's input on the running trainer (the device's message loop, the
// main window's procedure, the answer and judgement, the paints that follow) allocates nothing:
// the collection is solved twice in one run by keys, taps, Pass and Next, with takebacks, hints,
// study mode and restarts, and every input of the second round is counted on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/drawing_state.h"
#include "shell/shell_statics.h"
#include "tests/allocation/counting_allocator.h"
#include "tests/support/inprocess_solver.h"
#include "tests/support/inprocess_trainer.h"

namespace tanvorell {
namespace {

using inprocess::SolvingUser;

// Inputs beyond the solving, given on problem 1 after each round: a wrong move, the hint that
// takes it back, takebacks by both keys, study mode with a stone and back, a restart. Nothing
// plays the hinted point, which solves problem 1 at once and would move on to problem 2.
const char* const kExtraLines[] = {
    "key 40",
    "key 40",
    "key 13",
    "key 119",
    "key 49",
    "back",
    "key 48",
    "key 39",
    "key 13",
    "key 48",
    "key 120",
    "key 37",
    "stylus-move 30 30",
    "right-click 5 5",
};

long Allocations() {
  return AllocationCount() + platform::FontMemoryRequests();
}

struct CountingRun {
  SolvingUser users[2];
  int round = 0;
  int extra = 0;
  long before = -1;
  std::string lastLine;
  std::vector<std::string> allocating;  // the inputs of the counted round that allocated
  int counted = 0;

  // The line after the one just handled; empty when both rounds are done.
  std::string NextLine() {
    while (round < 2) {
      std::string line = users[round].NextLine(TheProblemBoard());
      if (!line.empty()) return line;
      if (extra < static_cast<int>(std::size(kExtraLines))) return kExtraLines[extra++];
      ++round;
      extra = 0;
    }
    return {};
  }
};

bool FeedCounted(void* context) {
  auto& run = *static_cast<CountingRun*>(context);
  // The previous input has been handled to the end: the queue is empty and nothing awaits a
  // paint.
  if (run.before >= 0 && Allocations() != run.before) run.allocating.push_back(run.lastLine);
  run.before = -1;
  const std::string line = run.NextLine();
  if (line.empty()) return false;
  if (run.round == 1) ++run.counted;
  run.lastLine = line;
  const long before = Allocations();
  if (!inprocess::RunScriptText(line)) return false;
  if (run.round == 1) run.before = before;
  return true;
}

TEST(KeyPressAllocation, HandledInputOnTheRunningTrainerAllocatesNothing) {
  inprocess::TemporaryHome home;
  CountingRun run;
  inprocess::TrainerSetup setup;
  setup.home = home.Path();
  inprocess::RunTrainer(setup, FeedCounted, &run);
  EXPECT_EQ(run.round, 2);
  EXPECT_GT(run.users[1].ProblemsSolved(), 0);
  EXPECT_GT(run.counted, 20);
  EXPECT_TRUE(run.allocating.empty()) << run.allocating.size() << " inputs allocated, the first "
                                      << (run.allocating.empty() ? "" : run.allocating.front());
}

}  // namespace
}  // namespace tanvorell
