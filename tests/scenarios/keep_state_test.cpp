// The device's request to keep the state now (a page about to be hidden or dropped): the
// trainer writes its problem number as it does when it ends, and runs on; a dialog open over
// the board does not hold the request back.
#include <string>

#include <gtest/gtest.h>

#include "platform/base/effects_log.h"
#include "platform/windows/windowing.h"
#include "shell/command_ids.h"
#include "shell/shell_statics.h"
#include "tests/support/inprocess_trainer.h"

namespace tanvorell {
namespace {

struct KeepStateRun {
  bool dialogOpen = false;  // the number dialog is open when the request comes
  int step = 0;
  std::string effectsAfterRequest;
  int problemAfterRequest = 0;
};

int StoreLines(const std::string& effects) {
  int count = 0;
  for (std::size_t at = effects.find("store "); at != std::string::npos;
       at = effects.find("store ", at + 1)) {
    ++count;
  }
  return count;
}

// Goes to problem 2, opens the number dialog when asked to, asks the trainer to keep its state,
// then looks at what it wrote and ends the input.
bool Feed(void* context) {
  auto& run = *static_cast<KeepStateRun*>(context);
  switch (run.step++) {
    case 0:
      platform::PostMessage(mainWindowHandle, platform::kMsgCommand, kCommandNextProblem, 0);
      return true;
    case 1:
      if (run.dialogOpen) {
        platform::PostMessage(mainWindowHandle, platform::kMsgCommand, kCommandSelectProblem, 0);
      }
      return true;
    case 2:
      platform::ClearRecordedEffects();
      platform::PostMessage(mainWindowHandle, platform::kMsgKeepState, 0, 0);
      return true;
    case 3:
      run.effectsAfterRequest = platform::RecordedEffects();
      run.problemAfterRequest = TheProblemBoard().currentProblem;
      return false;
    default:
      return false;
  }
}

TEST(KeepState_WhenTheDeviceAsks, WritesTheProblemNumberAndRunsOn) {
  for (const bool dialogOpen : {false, true}) {
    SCOPED_TRACE(dialogOpen ? "with the number dialog open" : "on the board");
    inprocess::TemporaryHome home;
    inprocess::TrainerSetup setup;
    setup.home = home.Path();
    KeepStateRun run;
    run.dialogOpen = dialogOpen;
    platform::RecordEffectsInMemory(true);
    EXPECT_EQ(inprocess::RunTrainer(setup, Feed, &run), 0);
    const std::string atEnd = platform::RecordedEffects();
    platform::RecordEffectsInMemory(false);

    EXPECT_EQ(run.step, 4) << "the trainer ran on after the request";
    EXPECT_EQ(run.problemAfterRequest, 2);
    EXPECT_NE(run.effectsAfterRequest.find("store CurrentProblemNo 2\n"), std::string::npos)
        << run.effectsAfterRequest;
    EXPECT_EQ(StoreLines(run.effectsAfterRequest), 1);
    // The end writes it once more, as it always does.
    EXPECT_EQ(StoreLines(atEnd), 2) << atEnd;
  }
}

}  // namespace
}  // namespace tanvorell
