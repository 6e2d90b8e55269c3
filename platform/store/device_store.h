// The device's own values in the registry store, beside the program's (the frame's solved
// record): kept in the same file with the same care, under keys of the device's own. They are
// not the program's effects, so the effects log (--log) does not list their writes.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

// WriteStoreValue without the effects log's line.
bool WriteDeviceStoreValue(StoreKey* key, const WideChar* name, std::uint32_t type,
                           const void* data, std::uint32_t size);

}  // namespace platform
