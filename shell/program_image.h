// What the trainer hands the device's loader: its resources, its static state, its entry
// function and the writer of its state.
#pragma once

#include "platform/base/program_entry.h"

namespace tanvorell {

extern const platform::ProgramImage programImage;

}  // namespace tanvorell
