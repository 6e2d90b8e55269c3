// Where the store lives and whether it may be written: set by the device's loader from its
// options before the program starts.
#pragma once

namespace platform {

// The store is the file "registry" in its folder: --home DIR, else $XDG_CONFIG_HOME/tanvorell,
// else ~/.config/tanvorell.
void SetStoreFolder(const char* folder);  // null: the default
// While refused (a run that stops with an error), every write fails and nothing is stored.
void RefuseStoreWrites(bool refuse);

}  // namespace platform
