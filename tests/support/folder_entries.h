// What a folder holds, for tests that check a write left no stray file behind.
#pragma once

#include <string>
#include <vector>

namespace tanvorell::support {

// The names of the folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace tanvorell::support
