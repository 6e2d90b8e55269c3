// The commands of the soft keys, the menu and the accelerator, dispatched through a table.
#pragma once

#include "platform/base/types.h"

namespace tanvorell {

// Runs the command with that id for the main window; false for a command it does not know,
// which then goes to the default processing.
bool RunCommand(platform::Window* window, int command);

}  // namespace tanvorell
