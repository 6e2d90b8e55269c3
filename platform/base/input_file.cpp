#include "platform/base/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool ReadInputFile(const char* path, std::size_t limit, std::string& text, char* problem,
                   std::size_t capacity) {
  text.clear();
  const int descriptor = open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    std::snprintf(problem, capacity, "%s", std::strerror(errno));
    return false;
  }
  struct stat info;
  if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(descriptor);
    std::snprintf(problem, capacity, "it is a directory");
    return false;
  }
  char chunk[65536];
  for (;;) {
    const ssize_t count = read(descriptor, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      close(descriptor);
      text.clear();
      std::snprintf(problem, capacity, "cannot read it: %s", std::strerror(error));
      return false;
    }
    if (count == 0) break;
    if (static_cast<std::size_t>(count) > limit - text.size()) {
      close(descriptor);
      text.clear();
      std::snprintf(problem, capacity, "it is larger than %zu bytes", limit);
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(count));
  }
  close(descriptor);
  return true;
}

}  // namespace platform
