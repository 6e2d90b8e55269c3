// What a program gives the device's loader: its resources, the construction and destruction of
// its static state, its entry function, and (for the stand-in's inspection) a writer of its state.
#pragma once

#include <cstdio>

#include "platform/base/resources.h"
#include "platform/base/types.h"

namespace platform {

struct ProgramImage {
  const ResourceTable* resources;
  void (*constructStatics)();
  int (*entry)(Instance instance, int showCommand);
  void (*destroyStatics)();
  void (*writeState)(std::FILE* out);  // one JSON object
};

// The device: reads its options, sets up the screen, loads the program and runs it.
int RunDevice(int argc, char** argv, const ProgramImage& program);

}  // namespace platform
