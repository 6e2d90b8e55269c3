// Running a program on the device: the one run every entry point shares, whatever its backend.
#pragma once

#include "platform/base/program_entry.h"
#include "platform/system/backend.h"

namespace platform {

// Puts the backend in use, gives the device the program's resources, builds its static state
// and runs its entry. `ended`, when given, is called once the entry has returned and before the
// static state is destroyed, so that what the run was asked to write still sees the program's
// state. Then lets go of the running-copy guard and of the backend; the entry's exit code.
int RunProgram(const ProgramImage& program, const Backend& backend,
               void (*ended)(int exitCode) = nullptr);

}  // namespace platform
