// A headless device for tests of its services: a small screen, a program's resources, a main
// window whose procedure records every message it receives, and input from script lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/resources.h"
#include "platform/base/types.h"
#include "platform/native/device_script.h"
#include "platform/windows/windowing.h"

namespace devicetest {

// Resources of the test program.
inline constexpr int kMainBar = 120;
inline constexpr int kDialogBar = 119;
inline constexpr int kDialogTemplate = 122;
inline constexpr int kAccelerators = 122;
inline constexpr int kCommandLeft = 40004;
inline constexpr int kCommandMenu = 40025;
inline constexpr int kCommandOk = 40017;
inline constexpr int kCommandCancel = 40016;
inline constexpr int kCommandAbout = 40028;
inline constexpr int kItemFirst = 40004;
inline constexpr int kItemSecond = 40018;
inline constexpr int kItemChecked = 40023;
inline constexpr int kItemLast = 102;
inline constexpr int kEntryField = 1003;
inline constexpr int kLabelField = 1002;

extern const platform::ResourceTable kTestResources;

// Messages the main window received, one a line: "NAME first second".
std::string MainMessages();
void ClearMainMessages();

// What the main window does beyond recording: called for each message before recording ends.
using Reaction = void (*)(platform::Window* window, std::uint32_t message, std::uint32_t first,
                          std::uint32_t second);

class DeviceTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the main window; with `withBar` its creation makes the soft-key bar 120 and has it
  // take over the Back key.
  platform::Window* CreateMain(bool withBar = true);
  // The lines the device's input comes from, each parsed as a script line.
  void Script(const std::vector<const char*>& lines);
  // The program's message loop until the quit message; its code.
  int RunLoop();
  // The reaction of the main window's procedure (null: none).
  static void React(Reaction reaction);

  std::vector<platform::ScriptLine> lines_;
};

// The whole screen's pixels now.
std::vector<std::uint32_t> ScreenPixels();

}  // namespace devicetest
