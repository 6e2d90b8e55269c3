#include "tests/support/folder_entries.h"

#include <algorithm>
#include <filesystem>

namespace tanvorell::support {

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tanvorell::support
