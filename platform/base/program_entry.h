// What a program gives the device's loader: its resources, the construction and destruction of
// its static state, its entry function, and (for the stand-in's inspection) a writer of its state.
#pragma once

#include <cstdio>

#include "platform/base/program_frame.h"
#include "platform/base/resources.h"
#include "platform/base/types.h"

namespace platform {

struct ProgramImage {
  const ResourceTable* resources;
  void (*constructStatics)();
  int (*entry)(Instance instance, int showCommand);
  void (*destroyStatics)();
  void (*writeState)(std::FILE* out);  // one JSON object
  // What the frame around the screen shows (the window's title and strip, the page's text);
  // null for a program without one.
  const ProgramFrame* frame;
};

// The device's entry points, one a backend; each program's main names the one it runs on.

// The native device: reads its command line, sets up the screen, runs the program headless or
// in the desktop window, and writes what the command line asked for (platform/native/).
int RunNativeDevice(int argc, char** argv, const ProgramImage& program);
// The device in a browser page: its settings from the page's address (platform/web/).
int RunPageDevice(const ProgramImage& program);
// Runs no program: writes the source of the page's glyph table for every character the
// program's resources can show (platform/glyph_table/).
int MakeGlyphTable(int argc, char** argv, const ProgramImage& program);

}  // namespace platform
