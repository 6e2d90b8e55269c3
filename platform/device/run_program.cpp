#include "platform/device/run_program.h"

#include "platform/frame/frame_state.h"
#include "platform/system/running_copy.h"
#include "platform/system/system.h"
#include "platform/windows/windowing.h"

namespace platform {

int RunProgram(const ProgramImage& program, const Backend& backend, void (*ended)(int exitCode)) {
  UseBackend(backend);
  SetProgramResources(program.resources);
  SetProgramFrame(program.frame);
  if (program.constructStatics != nullptr) program.constructStatics();
  const int exitCode = program.entry(ModuleHandle(), kShowNormal);
  if (ended != nullptr) ended(exitCode);
  SetProgramFrame(nullptr);
  if (program.destroyStatics != nullptr) program.destroyStatics();
  ReleaseRunningCopyGuard();
  UseBackend(HeadlessBackend(nullptr));
  return exitCode;
}

}  // namespace platform
