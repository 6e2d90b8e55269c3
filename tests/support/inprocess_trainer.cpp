#include "tests/support/inprocess_trainer.h"

#include "platform/base/resources.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/native/headless_runner.h"
#include "platform/store/store.h"
#include "platform/store/store_folder.h"
#include "platform/system/backend.h"
#include "platform/system/running_copy.h"
#include "platform/system/system.h"
#include "platform/windows/window_manager.h"
#include "shell/program_image.h"
#include "shell/shell_statics.h"

namespace tanvorell::inprocess {

namespace {

// The backend's input hook is a plain function; it reaches the run's feeder through these.
Feeder runFeeder = nullptr;
void* runContext = nullptr;

bool FeedRun() {
  return runFeeder != nullptr && runFeeder(runContext);
}

}  // namespace

int RunTrainer(const TrainerSetup& setup, Feeder feed, void* context) {
  platform::SetDefaultLanguageId(setup.chinese ? platform::kLanguageChinese
                                               : platform::kLanguageEnglish);
  platform::SetUpScreen(setup.screenWidth, setup.screenHeight);
  platform::PrepareScreenSaves();
  platform::LoadDefaultFont();
  platform::SetStoreFolder(setup.home.c_str());
  platform::RefuseStoreWrites(false);
  const std::string run = setup.home + "/run";
  platform::SetRunningCopyFolder(run.c_str());
  platform::ResetWindows();
  platform::UseNoScript();

  runFeeder = feed;
  runContext = context;
  platform::UseBackend(platform::HeadlessBackend(FeedRun));

  const platform::ProgramImage& program = programImage;
  platform::SetProgramResources(program.resources);
  program.constructStatics();
  const int exitCode = program.entry(platform::ModuleHandle(), platform::kShowNormal);
  // A program that ends without its window being destroyed leaves its heap to the system, which
  // takes it back with the process; a run in this process gives it back here.
  platform::HeapFree(dialogWorkBuffer);
  dialogWorkBuffer = nullptr;
  program.destroyStatics();

  platform::ReleaseRunningCopyGuard();
  platform::UseBackend(platform::HeadlessBackend(nullptr));
  platform::ResetWindows();
  runFeeder = nullptr;
  runContext = nullptr;
  return exitCode;
}

}  // namespace tanvorell::inprocess
