// The registry store: 32-bit values under keys of the current user.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

// The store is the file "registry" in its folder (platform/store/store_folder.h). A missing
// store reads as empty. One that cannot be used is never destroyed: something that is not a
// regular file, or a file that cannot be read, reads as empty and is not written in the run;
// a text that is not a store is kept aside as registry.corrupt and the store starts empty; each
// is said in one line on standard error. A write replaces the file atomically, so a failed one
// leaves the previous content as it was; it is said in one line, as is a store that has no room
// for the value (the limits below bound the other keys, and the key written under always has
// room beyond them).

// Keys are paths such as u"Software\\Kavrim\\Tanvorell", compared without regard to ASCII case;
// texts of up to 255 characters and values of up to 256 bytes.

StoreKey* OpenStoreKey(const WideChar* path);    // null when the key does not exist
StoreKey* CreateStoreKey(const WideChar* path);  // opens or creates; null on failure
void CloseStoreKey(StoreKey* key);
// Reads a value of up to `size` bytes; false when it is missing.
bool ReadStoreValue(StoreKey* key, const WideChar* name, void* data, std::uint32_t size);
// Writes the value and replaces the store atomically; false when it cannot be written.
bool WriteStoreValue(StoreKey* key, const WideChar* name, std::uint32_t type, const void* data,
                     std::uint32_t size);

// A write failed in this run (it could not be made, there was no room, or the store is not
// used): the device's status says so at the end. Writes refused to a stopped run do not count.
bool StoreWriteFailed();
void ForgetStoreWriteFailure();

}  // namespace platform
