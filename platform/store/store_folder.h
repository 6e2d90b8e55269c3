// Where the store lives and whether it may be written: set by the device's loader from its
// options before the program starts.
#pragma once

#include <cstddef>

namespace platform {

// The store is the file "registry" in its folder: --home DIR, else $XDG_CONFIG_HOME/tanvorell,
// else ~/.config/tanvorell.
void SetStoreFolder(const char* folder);  // null: the default
// Whether the folder (given, or from the environment) fits the device; false with a one-line
// reason naming where it came from. Checked before anything runs.
bool CheckStoreFolder(char* problem, std::size_t capacity);
// While refused (a run that stops with an error), every write fails and nothing is stored.
void RefuseStoreWrites(bool refuse);

}  // namespace platform
