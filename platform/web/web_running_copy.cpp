// The running-copy guard in the browser: every tab of the page is a device of its own. The
// named mutex is always this copy's to hold, so a second tab runs the trainer by itself beside
// the first; neither can bring the other's tab to the front (a page cannot raise another tab),
// and the store (localStorage) keeps the number of the tab that ended last.
#include "platform/system/running_copy.h"
#include "platform/system/system.h"

namespace platform {

struct Mutex {
  bool inUse = false;
};

namespace {

constexpr std::uint32_t kErrorNotEnoughMemory = 8;
constexpr int kMutexPoolSize = 4;
Mutex mutexes[kMutexPoolSize];
int heldLocks = 0;

}  // namespace

void SetRunningCopyFolder(const char*) {}

Mutex* CreateNamedMutex(const WideChar*) {
  for (Mutex& mutex : mutexes) {
    if (mutex.inUse) continue;
    mutex.inUse = true;
    ++heldLocks;
    SetLastError(0);
    return &mutex;
  }
  SetLastError(kErrorNotEnoughMemory);
  return nullptr;
}

void CloseMutex(Mutex* mutex) {
  if (mutex == nullptr || !mutex->inUse) return;
  mutex->inUse = false;
  --heldLocks;
}

bool HoldsRunningCopyLock() {
  return heldLocks > 0;
}

Window* FindRunningCopyWindow(const WideChar*) {
  return nullptr;
}

bool AskRunningCopyToFront(Window*) {
  return false;
}

void ServeRunningCopyRequests() {}

void ReleaseRunningCopyGuard() {
  for (Mutex& mutex : mutexes) CloseMutex(&mutex);
}

}  // namespace platform
