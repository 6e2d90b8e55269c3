// The real trainer in a desktop window on a virtual X display, driven and looked at from outside
// with the desktop's own tools: xdotool for keys, the mouse and window searches, ImageMagick's
// import for pictures of the window. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"

namespace tanvorell::desktop_test {

using std::chrono::milliseconds;

// Generous bounds: they only decide when a test gives up, never what it expects.
inline constexpr milliseconds kStartTimeout{20000};
inline constexpr milliseconds kShowTimeout{30000};

// True when the program is on the PATH.
bool HaveTool(const std::string& name);

struct ToolResult {
  bool finished = false;  // false: ended by the timeout
  int exitStatus = -1;
  std::string output;  // standard output
};
// Runs a program with DISPLAY set to `display` (none when empty) and waits for it.
ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& display,
                   milliseconds timeout = milliseconds{20000},
                   const std::vector<std::string>& environment = {});

// A fresh folder with a short path, for a --home whose running-copy socket must fit the 107
// characters of a local socket's address; removed with its contents at the end.
class ShortHome {
 public:
  ShortHome();
  ~ShortHome();
  ShortHome(const ShortHome&) = delete;
  ShortHome& operator=(const ShortHome&) = delete;
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

// The problem number that a headless start with this --home shows; -1 when it cannot tell.
int StoredProblemNumber(const std::string& home);

// An Xvfb server on a display number it chose itself, 24-bit; stopped at the end. The default
// size holds the window at scale 2 with room for a frame.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const char* size = "1280x1024");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Started() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":N"

 private:
  pid_t server_ = -1;
  std::string name_;
};

using support::Picture;
using support::ReadPng;

// The trainer started in its desktop window on a display.
class WindowedTrainer {
 public:
  // The sound goes to SDL's dummy output unless `environment` names another (SDL_AUDIODRIVER=).
  // The program's standard error goes to `errorFile` when one is named.
  WindowedTrainer(const VirtualDisplay& display, const std::vector<std::string>& options,
                  const std::vector<std::string>& environment = {"SDL_AUDIODRIVER=dummy"},
                  const std::string& errorFile = {});
  ~WindowedTrainer();  // kills the program if it still runs
  WindowedTrainer(const WindowedTrainer&) = delete;
  WindowedTrainer& operator=(const WindowedTrainer&) = delete;

  // Waits until the window is shown; its X window id, or empty after the timeout.
  std::string WaitForWindow(milliseconds timeout = kStartTimeout);
  // The shown window's place and size on the display; all -1 when they cannot be read.
  struct Geometry {
    int x = -1;
    int y = -1;
    int width = -1;
    int height = -1;
  };
  Geometry WindowGeometry();
  // Key presses by X key names (xdotool's), typed into the focused window in this order.
  void Keys(const std::vector<std::string>& names);
  // A left click at a window pixel.
  void Click(int x, int y);
  void RightClick(int x, int y);
  // The window as it shows now; empty when it cannot be captured.
  Picture Capture();
  // Waits for the program to end; its exit status, or -1 after the timeout.
  int WaitForExit(milliseconds timeout = kStartTimeout);
  bool Running();
  pid_t Pid() const { return pid_; }

 private:
  const VirtualDisplay& display_;
  pid_t pid_ = -1;
  std::string window_;
  int exitStatus_ = -1;
};

// How far the window's picture of the device screen is from a screenshot of the same device
// screen: the number of device pixels whose scale x scale block in the window is not all of the
// screenshot pixel's colour. The device screen is the window's top-left corner (the frame's
// strip stands to its right); -1 when the window cannot hold it.
int ScreenMismatch(const Picture& window, const Picture& screen, int scale);

}  // namespace tanvorell::desktop_test
