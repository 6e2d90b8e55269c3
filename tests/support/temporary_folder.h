// A fresh private folder under the system's temporary folder, removed with its contents at the
// end, even when a test took its permissions away.
#pragma once

#include <string>

namespace tanvorell::support {

class TemporaryFolder {
 public:
  // `label` is part of the folder's name, so that one left by a killed run says whose it was.
  explicit TemporaryFolder(const std::string& label = "test");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace tanvorell::support
