#include "tests/support/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tanvorell::support {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& label) {
  std::string name = "tanvorell-" + label + "-XXXXXX";
  for (char& c : name)
    if (c == '/') c = '_';  // a parameterised test's name holds one
  std::string pattern = (fs::temp_directory_path() / name).string();
  // Made with owner-only access, under a name no other run can take. A test that cannot have
  // its folder ends there, with the reason; so does a benchmark.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "cannot make the folder " + pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace tanvorell::support
