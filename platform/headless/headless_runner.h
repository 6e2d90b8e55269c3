// The script runner: the source of the headless device's input, one script line at a time.
#pragma once

#include <cstdio>
#include <vector>

#include "platform/headless/device_script.h"

namespace platform {

struct ProgramImage;

// Reads and checks a whole script file before anything runs; false with a one-line message on
// standard error naming the file or the line.
bool LoadScriptFile(const char* path, std::vector<ScriptLine>& lines);

// The runner's input: the lines of a file read before the run, or standard input read line by
// line as the program asks for input (a malformed line then stops the run: nothing more is
// stored and the device ends with status 2).
void UseScriptLines(std::vector<ScriptLine>* lines);
void UseScriptStream(std::FILE* stream);
void UseNoScript();
// What `dump FILE` writes with.
void SetStateWriter(void (*writeState)(std::FILE* out));

// The backend's feedInput: carries out the next line that is not skipped; false at the end.
bool FeedScriptLine();
// Carries out one line now (used by FeedScriptLine, and by tests).
void RunScriptLine(const ScriptLine& line);

// A malformed line on standard input stopped the run.
bool ScriptRunStopped();
// A file of `dump` or `screenshot` could not be written.
bool ScriptOutputFailed();

// Writes the state JSON to a file; false (with a one-line message) when it cannot.
bool WriteStateFile(const char* path);

}  // namespace platform
