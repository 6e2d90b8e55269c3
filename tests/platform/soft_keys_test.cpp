// The soft-key bar, its popup menu with check marks, and the Back-key takeover.
#include <gtest/gtest.h>

#include "platform/base/effects_log.h"
#include "platform/windows/device_input.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_state.h"
#include "tests/support/device_fixture.h"

namespace devicetest {
namespace {

using namespace platform;

using SoftKeys = DeviceTest;

TEST_F(SoftKeys, Bar_LeftKeySendsItsCommandAndShowsItsLabels) {
  Window* main = CreateMain();
  ASSERT_NE(main->softKeyBar, nullptr);
  EXPECT_EQ(GetWindowRect(main->softKeyBar).top, 220 - 24);
  EXPECT_EQ(std::u16string(main->softKeyBar->leftLabel), u"Replay");
  EXPECT_EQ(std::u16string(main->softKeyBar->rightLabel), u"Menu");
  Script({"softkey left"});
  ClearMainMessages();
  RunLoop();
  EXPECT_EQ(MainMessages(), "paint 0 0\ncommand 40004 0\nclose 0 0\n");
}

TEST_F(SoftKeys, Popup_UpAndDownMoveWithWrapAndActionChooses) {
  struct Case {
    std::initializer_list<const char*> keys;
    int chosen;
  };
  const Case cases[] = {
      {{"key 13"}, kItemFirst},
      {{"key 40", "key 13"}, kItemSecond},
      {{"key 38", "key 13"}, kItemLast},
      {{"key 40", "key 40", "key 40", "key 40", "key 13"}, kItemFirst},
      {{"key 40", "key 37", "key 39", "key 48", "key 13"}, kItemSecond},
  };
  for (const Case& c : cases) {
    ResetWindows();
    CreateMain();
    std::vector<const char*> lines = {"softkey right"};
    lines.insert(lines.end(), c.keys);
    Script(lines);
    ClearMainMessages();
    RunLoop();
    // The keys go to the menu, not to the window, and the menu's item sends its command.
    EXPECT_EQ(MainMessages(), "paint 0 0\ninitmenupopup 0 0\ncommand " + std::to_string(c.chosen) +
                                  " 0\nclose 0 0\n")
        << c.chosen;
  }
}

TEST_F(SoftKeys, Popup_BackClosesItAndTheScreenUnderItIsBack) {
  Window* main = CreateMain();
  const std::vector<std::uint32_t> before = ScreenPixels();
  PressSoftKey(SoftKey::Right);
  ASSERT_NE(OpenPopupMenu(), nullptr);
  EXPECT_NE(ScreenPixels(), before);
  PressBack();
  EXPECT_EQ(OpenPopupMenu(), nullptr);
  EXPECT_EQ(ScreenPixels(), before);
  // The Back that closed the menu is not passed on.
  PostQuitMessage(0);
  Message message;
  while (GetMessage(message)) {
    EXPECT_NE(message.message, kMsgHotKey);
  }
  (void)main;
}

TEST_F(SoftKeys, CheckMenuItem_GivesThePreviousStateAndRecordsTheMark) {
  Window* main = CreateMain();
  Menu* menu = GetSoftKeyMenu(main->softKeyBar, kCommandMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetSoftKeyMenu(main->softKeyBar, kCommandLeft), nullptr);
  ClearRecordedEffects();
  EXPECT_EQ(CheckMenuItem(menu, kItemChecked, kMenuUnchecked), static_cast<int>(kMenuChecked));
  EXPECT_EQ(CheckMenuItem(menu, kItemChecked, kMenuUnchecked), static_cast<int>(kMenuUnchecked));
  EXPECT_EQ(CheckMenuItem(menu, kItemChecked, kMenuChecked), static_cast<int>(kMenuUnchecked));
  EXPECT_EQ(CheckMenuItem(menu, 12345, kMenuChecked), -1);
  EXPECT_STREQ(RecordedEffects(), "check 40023 off\ncheck 40023 off\ncheck 40023 on\n");
}

TEST_F(SoftKeys, CheckMark_IsDrawnOnlyForCheckedItems) {
  Window* main = CreateMain();
  Menu* menu = GetSoftKeyMenu(main->softKeyBar, kCommandMenu);
  PressSoftKey(SoftKey::Right);
  const std::vector<std::uint32_t> checked = ScreenPixels();
  CheckMenuItem(menu, kItemChecked, kMenuUnchecked);
  const std::vector<std::uint32_t> unchecked = ScreenPixels();
  CheckMenuItem(menu, kItemChecked, kMenuChecked);
  EXPECT_NE(checked, unchecked);
  EXPECT_EQ(ScreenPixels(), checked);
  PressBack();
}

TEST_F(SoftKeys, BackKey_TakenOverComesAsHotKeyPressThenRelease) {
  CreateMain(true);
  Script({"back"});
  ClearMainMessages();
  RunLoop();
  EXPECT_EQ(MainMessages(), "paint 0 0\nhotkey 0 0x1b0000\nhotkey 0 0x1b1000\nclose 0 0\n");
}

TEST_F(SoftKeys, BackKey_WithoutTakeoverIsAKeyDown) {
  CreateMain(false);
  Script({"back"});
  ClearMainMessages();
  RunLoop();
  EXPECT_EQ(MainMessages(), "paint 0 0\nkeydown 27 0x1\nclose 0 0\n");
}

TEST_F(SoftKeys, DefaultRectangle_MainWindowMovedAboveTheBarFillsTheClientArea) {
  Window* main = CreateMain();
  Rect frame = GetWindowRect(main);
  // The trainer's own adjustment: 24 off the bottom, then right and bottom as the size.
  MoveWindow(main, frame.left, frame.top, frame.right, frame.bottom - 24, false);
  frame = GetWindowRect(main);
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 20);
  EXPECT_EQ(frame.right, 176);
  EXPECT_EQ(frame.bottom, 220 - 24);
}

}  // namespace
}  // namespace devicetest
