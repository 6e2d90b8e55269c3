#include "platform/system/system.h"

#include <cstdlib>

#include "platform/base/effects_log.h"
#include "platform/base/resources.h"
#include "platform/system/backend.h"

namespace platform {

Instance ModuleHandle() {
  return ProgramModule();
}

namespace {
std::uint32_t lastError = 0;

const char* CursorName(CursorShape shape) {
  switch (shape) {
    case CursorShape::Wait:
      return "wait";
    case CursorShape::Hand:
      return "hand";
    case CursorShape::Arrow:
      break;
  }
  return "arrow";
}
}  // namespace

std::uint32_t LastError() {
  return lastError;
}
void SetLastError(std::uint32_t error) {
  lastError = error;
}

void* HeapAllocate(std::size_t size) {
  return std::malloc(size);
}
void HeapFree(void* block) {
  std::free(block);
}

void SetCursor(CursorShape shape) {
  LogEffect("cursor %s", CursorName(shape));
  CurrentBackend().setCursor(shape);
}

// The device's mouse cursor is always visible once set; showing it changes nothing.
void ShowCursor() {}

void Wait(std::uint32_t milliseconds) {
  CurrentBackend().present(DeviceFramebuffer());
  LogEffect("wait %u", static_cast<unsigned>(milliseconds));
  CurrentBackend().sleep(milliseconds);
}

}  // namespace platform
