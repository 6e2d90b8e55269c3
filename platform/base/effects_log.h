// The device's record of what it carried out (sounds, waits, cursors, boxes, invalidations,
// paints, store writes, check marks), one effect a line, for --log and for tests.
#pragma once

namespace platform {

// Starts recording to a file (replaced); false when it cannot be opened.
bool OpenEffectsLog(const char* path);
// Records in memory as well, for tests; the text recorded since the last clear.
void RecordEffectsInMemory(bool on);
const char* RecordedEffects();
void ClearRecordedEffects();
void CloseEffectsLog();

// One line, printf-style, without the line break. Does nothing while nothing records.
void LogEffect(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
