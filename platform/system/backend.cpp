#include "platform/system/backend.h"

namespace platform {

namespace {

bool NoInput() {
  return false;
}
void PresentNothing(const Framebuffer&) {}
void NoSleep(std::uint32_t) {}
bool AcceptWave(const std::uint8_t*, std::size_t) {
  return true;
}
void NoBeep(std::uint32_t) {}
void NoCursor(CursorShape) {}
void NoRaise() {}

// Constant-initialised, so that it is usable before any dynamic initialisation has run.
constinit Backend currentBackend{NoInput, PresentNothing, NoSleep, AcceptWave,
                                 NoBeep,  NoCursor,       NoRaise};

constinit DesktopOpener desktopOpener = nullptr;
using DesktopCloser = void (*)();
constinit DesktopCloser desktopCloser = nullptr;

}  // namespace

void RegisterDesktopBackend(DesktopOpener open, void (*close)()) {
  desktopOpener = open;
  desktopCloser = close;
}

DesktopOpener RegisteredDesktopOpener() {
  return desktopOpener;
}

void CloseRegisteredDesktop() {
  if (desktopCloser != nullptr) desktopCloser();
}

Backend HeadlessBackend(bool (*feedInput)()) {
  return {feedInput != nullptr ? feedInput : NoInput,
          PresentNothing,
          NoSleep,
          AcceptWave,
          NoBeep,
          NoCursor,
          NoRaise};
}

const Backend& CurrentBackend() {
  return currentBackend;
}
void UseBackend(const Backend& backend) {
  currentBackend = backend;
}

}  // namespace platform
