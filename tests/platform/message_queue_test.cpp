// The message queue: order of posted, quit and paint messages, input read only when idle, the
// close request at the end of input, and key translation.
#include <gtest/gtest.h>

#include "platform/system/system.h"
#include "platform/windows/window_manager.h"
#include "tests/support/device_fixture.h"

namespace devicetest {
namespace {

using namespace platform;

using MessageQueue = DeviceTest;

TEST_F(MessageQueue, Order_PostedThenPaintThenInputThenClose) {
  Window* main = CreateMain(false);
  ASSERT_NE(main, nullptr);
  ClearMainMessages();
  PostMessage(main, 0x400, 1, 0);
  PostMessage(main, 0x401, 2, 0);
  Script({"key 40"});
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_EQ(MainMessages(), "0x400 1 0\n0x401 2 0\npaint 0 0\nkeydown 40 0x1\nclose 0 0\n");
}

TEST_F(MessageQueue, Quit_ComesAfterPostedMessagesAndBeforePaint) {
  Window* main = CreateMain(false);
  ASSERT_TRUE(main->needsPaint);
  PostMessage(main, 0x400, 0, 0);
  PostQuitMessage(5);
  Message message;
  ASSERT_TRUE(GetMessage(message));
  EXPECT_EQ(message.message, 0x400u);
  EXPECT_FALSE(GetMessage(message));
  EXPECT_EQ(message.message, kMsgQuit);
  EXPECT_EQ(message.first, 5u);
  ASSERT_TRUE(GetMessage(message));
  EXPECT_EQ(message.message, kMsgPaint);
  EXPECT_EQ(message.window, main);
}

void PostFollowUpOnKey(Window* window, std::uint32_t message, std::uint32_t first, std::uint32_t) {
  if (message == kMsgKeyDown && first == 40) PostMessage(window, 0x400, 0, 0);
}

TEST_F(MessageQueue, Script_NextLineOnlyOnceTheQueueIsEmpty) {
  CreateMain(false);
  React(PostFollowUpOnKey);
  Script({"key 40", "key 13"});
  ClearMainMessages();
  RunLoop();
  EXPECT_EQ(MainMessages(), "paint 0 0\nkeydown 40 0x1\n0x400 0 0\nkeydown 13 0x1\nclose 0 0\n");
}

TEST_F(MessageQueue, EndOfInput_WithoutScriptTheCloseRequestComesAtOnce) {
  CreateMain(false);
  ClearMainMessages();
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_EQ(MainMessages(), "paint 0 0\nclose 0 0\n");
}

TEST_F(MessageQueue, Capacity_FullQueueRefusesAndDestroyedWindowsLoseTheirMessages) {
  Window* main = CreateMain(false);
  int posted = 0;
  while (PostMessage(main, 0x400, 0, 0)) ++posted;
  EXPECT_EQ(posted, 256);
  DestroyWindow(main);
  EXPECT_FALSE(PostMessage(main, 0x400, 0, 0));
  Message message;
  EXPECT_FALSE(GetMessage(message));  // nothing left: the device ends the run
}

TEST_F(MessageQueue, TranslateMessage_DigitsStarAndPoundTypeCharacters) {
  Window* main = CreateMain(false);
  struct Case {
    std::uint32_t key;
    std::uint32_t character;  // 0: none
  };
  const Case cases[] = {{48, '0'}, {53, '5'}, {57, '9'}, {119, '*'}, {120, '#'},
                        {13, 0},   {37, 0},   {27, 0},   {47, 0},    {58, 0}};
  for (const Case& c : cases) {
    ClearMessageQueue();
    TranslateMessage({main, kMsgKeyDown, c.key, 1});
    PostQuitMessage(0);
    Message message;
    const bool got = GetMessage(message);
    if (c.character == 0) {
      EXPECT_FALSE(got) << c.key;
    } else {
      ASSERT_TRUE(got) << c.key;
      EXPECT_EQ(message.message, kMsgChar);
      EXPECT_EQ(message.window, main);
      EXPECT_EQ(message.first, c.character);
    }
  }
}

TEST_F(MessageQueue, Accelerators_AltSlashSendsItsCommandOnly) {
  Window* main = CreateMain(false);
  AcceleratorTable* table = LoadAccelerators(ModuleHandle(), kAccelerators);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAccelerators(ModuleHandle(), 999), nullptr);
  ClearMainMessages();
  EXPECT_TRUE(TranslateAccelerator(main, table, {main, kMsgSysChar, '/', 1u << 29}));
  EXPECT_FALSE(TranslateAccelerator(main, table, {main, kMsgChar, '/', 1}));
  EXPECT_FALSE(TranslateAccelerator(main, table, {main, kMsgSysChar, '?', 1u << 29}));
  EXPECT_FALSE(TranslateAccelerator(main, table, {main, kMsgKeyDown, '/', 1}));
  EXPECT_EQ(MainMessages(), "command 40028 0\n");
}

TEST_F(MessageQueue, Accelerators_TheScriptsAltSlashReachesTheTable) {
  Window* main = CreateMain(false);
  AcceleratorTable* table = LoadAccelerators(ModuleHandle(), kAccelerators);
  Script({"alt-slash"});
  ClearMainMessages();
  Message message;
  while (GetMessage(message)) {
    if (TranslateAccelerator(main, table, message)) continue;
    DispatchMessage(message);
  }
  EXPECT_EQ(MainMessages(), "paint 0 0\ncommand 40028 0\nclose 0 0\n");
}

}  // namespace
}  // namespace devicetest

namespace devicetest {
namespace {

TEST_F(MessageQueue, Stylus_LinesBecomeStylusMessagesAtClientPixels) {
  CreateMain(false);
  Script({"tap 12 34", "stylus-move 5 6", "right-click 7 8"});
  ClearMainMessages();
  RunLoop();
  EXPECT_EQ(MainMessages(),
            "paint 0 0\nstylusdown 1 0x22000c\nstylusup 0 0x22000c\nstylusmove 0 0x60005\n"
            "rightup 0 0x80007\nclose 0 0\n");
}

}  // namespace
}  // namespace devicetest
