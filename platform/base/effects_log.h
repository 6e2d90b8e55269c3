// The device's record of what it carried out (sounds, waits, cursors, boxes, invalidations,
// paints, store writes, check marks), one effect a line, for --log and for tests.
#pragma once

#include <cstddef>

namespace platform {

// Starts recording to an output file (platform/base/output_file.h); false with a one-line reason
// in `problem` when it cannot be opened.
bool OpenEffectsLog(const char* path, char* problem, std::size_t capacity);
// Records in memory as well, for tests; the text recorded since the last clear.
void RecordEffectsInMemory(bool on);
const char* RecordedEffects();
void ClearRecordedEffects();
// Puts the log file in place; false with a one-line reason in `problem` when a write failed.
bool CloseEffectsLog(char* problem, std::size_t capacity);
// Stops recording and drops a log that would replace a file (a run that ended with an error).
void AbandonEffectsLog();

// One line, printf-style, without the line break. Does nothing while nothing records.
void LogEffect(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
