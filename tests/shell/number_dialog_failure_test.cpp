#include <string>

#include <gtest/gtest.h>

#include "platform/base/effects_log.h"
#include "platform/base/resources.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "shell/resources.h"
#include "shell/shell_statics.h"

namespace tanvorell {
namespace {

TEST(AskProblemNumber_WhenTheDialogCannotRun, BeepsAndShowsTheErrorCode) {
  platform::SetUpScreen(176, 220);
  ASSERT_TRUE(platform::LoadDefaultFont());
  // The program's resources without the dialog templates.
  platform::ResourceTable withoutDialogs = resourceTable;
  withoutDialogs.dialogs = nullptr;
  withoutDialogs.dialogCount = 0;
  platform::SetProgramResources(&withoutDialogs);
  ConstructStatics();
  TheProblemBoard().currentProblem = 6;

  platform::RecordEffectsInMemory(true);
  EXPECT_EQ(TheProblemBoard().AskProblemNumber(nullptr), -1);
  // The device's error for a missing resource, in decimal and hexadecimal, under its default
  // caption; the box closes when no input is left.
  EXPECT_EQ(std::string(platform::RecordedEffects()),
            "beep exclamation\nmessagebox Error | 1814 716\n");
  EXPECT_EQ(TheProblemBoard().currentProblem, 6);
  platform::RecordEffectsInMemory(false);

  DestroyStatics();
  platform::SetProgramResources(&resourceTable);
}

}  // namespace
}  // namespace tanvorell
