// The store's text as the file "registry" in the store's folder: read without blocking and only
// when it is a regular file, replaced as an output file (platform/base/output_file.h) that is
// made durable before it is renamed over the store.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/output_file.h"
#include "platform/store/store_folder.h"
#include "platform/store/store_medium.h"

namespace platform {

namespace {

constexpr char kFileName[] = "registry";
constexpr char kTemporaryPrefix[] = ".registry.";  // as an output file names its temporary file
constexpr char kAsideName[] = "registry.corrupt";
constexpr int kAsideNames = 9;  // registry.corrupt, registry.corrupt-2 ... -9

char folderOverride[512] = {};
char placePath[600] = {};

bool FolderPath(char (&folder)[512]) {
  if (folderOverride[0] != 0) {
    std::snprintf(folder, sizeof folder, "%s", folderOverride);
    return true;
  }
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') {
    return std::snprintf(folder, sizeof folder, "%s/tanvorell", config) < int{sizeof folder};
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return false;
  return std::snprintf(folder, sizeof folder, "%s/.config/tanvorell", home) < int{sizeof folder};
}

bool StorePath(char (&folder)[512], char (&path)[600]) {
  if (!FolderPath(folder)) return false;
  return std::snprintf(path, sizeof path, "%s/%s", folder, kFileName) < int{sizeof path};
}

// Creates the folder and the ones above it that are missing, each for this user only.
bool MakeFolders(const char* folder) {
  char path[512];
  std::snprintf(path, sizeof path, "%s", folder);
  for (char* c = path + 1; *c != 0; ++c) {
    if (*c != '/') continue;
    *c = 0;
    if (mkdir(path, 0700) != 0 && errno != EEXIST) return false;
    *c = '/';
  }
  return mkdir(path, 0700) == 0 || errno == EEXIST;
}

void SyncFolder(const char* folder) {
  const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
}

}  // namespace

void SetStoreFolder(const char* folder) {
  std::snprintf(folderOverride, sizeof folderOverride, "%s", folder != nullptr ? folder : "");
}

const char* StoreTextPlace() {
  char folder[512];
  if (!StorePath(folder, placePath)) placePath[0] = 0;
  return placePath;
}

StoreTextRead ReadStoreText(char* text, std::size_t capacity, std::size_t& size) {
  size = 0;
  char folder[512];
  char path[600];
  if (!StorePath(folder, path)) return StoreTextRead::Missing;
  // Opened without blocking, so that a FIFO in the store's place cannot hold the start.
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return errno == ENOENT || errno == ENOTDIR ? StoreTextRead::Missing : StoreTextRead::Unreadable;
  }
  struct stat info;
  if (fstat(descriptor, &info) != 0) {
    const int error = errno;
    close(descriptor);
    errno = error;
    return StoreTextRead::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    close(descriptor);
    return StoreTextRead::NotRegularFile;
  }
  // One byte more than the buffer takes tells a text that is too long.
  std::size_t filled = 0;
  for (;;) {
    const std::size_t room = filled < capacity ? capacity - filled : 1;
    char overflow = 0;
    char* into = filled < capacity ? text + filled : &overflow;
    const ssize_t count = read(descriptor, into, room);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      close(descriptor);
      errno = error;
      return StoreTextRead::Unreadable;
    }
    if (count == 0) break;
    if (into == &overflow) {
      close(descriptor);
      return StoreTextRead::TooLarge;
    }
    filled += static_cast<std::size_t>(count);
  }
  close(descriptor);
  size = filled;
  return StoreTextRead::Read;
}

bool WriteStoreText(const char* text, std::size_t size) {
  char folder[512];
  char path[600];
  if (!StorePath(folder, path) || !MakeFolders(folder)) return false;
  // Beside the store as .registry.XXXXXX, made durable with its rename; never into something
  // that is not a regular file.
  char problem[160];
  return WriteWholeOutputFile(path, text, size, problem, sizeof problem,
                              {.durable = true, .regularFilesOnly = true});
}

bool KeepStoreTextAside(char* keptAs, std::size_t capacity) {
  char folder[512];
  char path[600];
  if (!StorePath(folder, path)) return false;
  for (int n = 1; n <= kAsideNames; ++n) {
    char aside[640];
    if (n == 1) {
      std::snprintf(aside, sizeof aside, "%s/%s", folder, kAsideName);
    } else {
      std::snprintf(aside, sizeof aside, "%s/%s-%d", folder, kAsideName, n);
    }
    // Never over an earlier store kept aside: that one may hold what this one lost.
    if (renameat2(AT_FDCWD, path, AT_FDCWD, aside, RENAME_NOREPLACE) == 0) {
      SyncFolder(folder);
      std::snprintf(keptAs, capacity, "%s", aside);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void RemoveStaleStoreWrites() {
  char folder[512];
  if (!FolderPath(folder)) return;
  DIR* listing = opendir(folder);
  if (listing == nullptr) return;
  const int folderDescriptor = dirfd(listing);
  const std::size_t prefixLength = sizeof kTemporaryPrefix - 1;
  while (const dirent* entry = readdir(listing)) {
    if (std::strncmp(entry->d_name, kTemporaryPrefix, prefixLength) != 0 ||
        std::strlen(entry->d_name) != prefixLength + 6) {
      continue;
    }
    struct stat info;
    if (fstatat(folderDescriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      unlinkat(folderDescriptor, entry->d_name, 0);
    }
  }
  closedir(listing);
}

}  // namespace platform
