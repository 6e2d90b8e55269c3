// The page's queued events (as page.js writes them) turned into the phone's events, and through
// the device into the messages the main window receives, as the desktop window's are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/phone_events.h"
#include "platform/web/web_input.h"
#include "platform/windows/windowing.h"
#include "tests/support/device_fixture.h"

namespace {

using platform::KeypadKey;
using platform::PageEvent;
using platform::PhoneEventKind;

constexpr int kScreenHeight = 220;

// The kinds as page.js numbers them.
constexpr int kKeyDown = 1;
constexpr int kKeyUp = 2;
constexpr int kType = 3;
constexpr int kAltSlash = 4;
constexpr int kPointerDown = 5;
constexpr int kPointerUp = 6;
constexpr int kPointerMove = 7;
constexpr int kFocusLost = 9;
constexpr int kClose = 10;
constexpr int kKeepState = 11;

int Key(KeypadKey key) {
  return static_cast<int>(key);
}

class PageInput : public devicetest::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_NE(CreateMain(), nullptr);
    platform::OpenPhoneInput(176, kScreenHeight);
  }

  // The messages that the page's events made the main window receive.
  std::string MessagesOf(const std::vector<PageEvent>& events) {
    RunLoopOnce();
    devicetest::ClearMainMessages();
    for (const PageEvent& event : events)
      platform::HandlePhoneEvent(platform::PhoneEventOfPage(event));
    RunLoopOnce();
    return devicetest::MainMessages();
  }

  // The centre of a keypad key, in the frame's device pixels.
  static PageEvent OnKey(int kind, KeypadKey key) {
    const platform::Rect& r = platform::PhoneKeypadLayout().keys[Key(key)];
    return {kind, (r.left + r.right) / 2, kScreenHeight + (r.top + r.bottom) / 2, 0};
  }

  static bool Lit(KeypadKey key) { return platform::LitKeypadKeys()[Key(key)]; }

 private:
  void RunLoopOnce() {
    platform::PostQuitMessage(0);
    RunLoop();
  }
};

TEST(PageEventTranslation, FieldsBecomeThePhonesEvent) {
  const platform::PhoneEvent down = platform::PhoneEventOfPage({kKeyDown, Key(KeypadKey::Up), 1});
  EXPECT_EQ(down.kind, PhoneEventKind::KeyDown);
  EXPECT_EQ(down.key, Key(KeypadKey::Up));
  EXPECT_TRUE(down.repeat);
  const platform::PhoneEvent typed = platform::PhoneEventOfPage({kType, 0x4E2D});
  EXPECT_EQ(typed.kind, PhoneEventKind::Type);
  EXPECT_EQ(typed.character, U'\u4E2D');
  const platform::PhoneEvent right = platform::PhoneEventOfPage({kPointerUp, 30, 70, 2});
  EXPECT_EQ(right.button, platform::PointerButton::Right);
  EXPECT_EQ(right.x, 30);
  EXPECT_EQ(right.y, 70);
  // Kinds the device does not know, and a negative character, are nothing.
  EXPECT_EQ(platform::PhoneEventOfPage({0}).kind, PhoneEventKind::None);
  EXPECT_EQ(platform::PhoneEventOfPage({99}).kind, PhoneEventKind::None);
  EXPECT_EQ(platform::PhoneEventOfPage({-3}).kind, PhoneEventKind::None);
  EXPECT_EQ(platform::PhoneEventOfPage({kType, -1}).character, 0u);
  EXPECT_EQ(platform::PhoneEventOfPage({kClose}).kind, PhoneEventKind::Close);
  EXPECT_EQ(platform::PhoneEventOfPage({kKeepState}).kind, PhoneEventKind::KeepState);
}

// The page hidden: the main window is asked to keep its state, through the program's queue.
TEST_F(PageInput, KeepingTheStateIsAMessageToTheMainWindow) {
  EXPECT_EQ(MessagesOf({{kKeepState}}), "0x3f0 0 0\n");
}

// A touch cancelled on a key comes up where there is nothing: the key is let go, nothing tapped.
TEST_F(PageInput, APointerThatComesUpOnNothingLetsGoOfItsKey) {
  MessagesOf({OnKey(kPointerDown, KeypadKey::Pound)});
  EXPECT_TRUE(Lit(KeypadKey::Pound));
  MessagesOf({{kPointerUp, -1, -1, 0}, {kFocusLost}});
  EXPECT_FALSE(Lit(KeypadKey::Pound));
  EXPECT_EQ(MessagesOf({{kPointerDown, 30, 70, 0}, {kPointerUp, -1, -1, 0}}), "");
}

TEST_F(PageInput, KeysAndCharactersAreThePhonesKeys) {
  struct Case {
    const char* what;
    std::vector<PageEvent> events;
    const char* expected;
  };
  const Case cases[] = {
      {"left", {{kKeyDown, Key(KeypadKey::Left)}}, "keydown 37 0x1\n"},
      {"action", {{kKeyDown, Key(KeypadKey::Action)}}, "keydown 13 0x1\n"},
      {"digit", {{kKeyDown, Key(KeypadKey::Digit7)}}, "keydown 55 0x1\n"},
      {"star", {{kKeyDown, Key(KeypadKey::Star)}}, "keydown 119 0x1\n"},
      {"held arrow repeats", {{kKeyDown, Key(KeypadKey::Down), 1}}, "keydown 40 0x1\n"},
      {"held digit does not", {{kKeyDown, Key(KeypadKey::Digit1), 1}}, ""},
      {"left soft key", {{kKeyDown, Key(KeypadKey::SoftLeft)}}, "command 40004 0\n"},
      {"typed character", {{kType, 'a'}}, "char 97 0x1\n"},
      {"control character", {{kType, 7}}, ""},
      {"alt slash", {{kAltSlash}}, "syschar 47 0x20000001\n"},
      {"no keypad key", {{kKeyDown, 57}}, ""},
  };
  for (const Case& c : cases) {
    const std::string messages = MessagesOf(c.events);
    EXPECT_EQ(messages.substr(0, messages.find('\n') + 1), c.expected) << c.what;
    MessagesOf({{kFocusLost}});
  }
}

TEST_F(PageInput, BackGoesOutWhenItGoesDownAndComesUpOnceWhetherKeyOrPointer) {
  EXPECT_EQ(MessagesOf({{kKeyDown, Key(KeypadKey::Back)}}), "hotkey 0 0x1b0000\n");
  EXPECT_TRUE(Lit(KeypadKey::Back));
  EXPECT_EQ(MessagesOf({{kKeyUp, Key(KeypadKey::Back)}}), "hotkey 0 0x1b1000\n");
  EXPECT_EQ(MessagesOf({{kKeyUp, Key(KeypadKey::Back)}}), "");
  EXPECT_EQ(MessagesOf({OnKey(kPointerDown, KeypadKey::Back)}), "hotkey 0 0x1b0000\n");
  EXPECT_EQ(MessagesOf({OnKey(kPointerUp, KeypadKey::Back)}), "hotkey 0 0x1b1000\n");
  EXPECT_FALSE(Lit(KeypadKey::Back));
  // Focus lost lets go of a held Back, once.
  MessagesOf({{kKeyDown, Key(KeypadKey::Back)}});
  EXPECT_EQ(MessagesOf({{kFocusLost}}), "hotkey 0 0x1b1000\n");
  EXPECT_EQ(MessagesOf({{kFocusLost}}), "");
  EXPECT_FALSE(Lit(KeypadKey::Back));
}

TEST_F(PageInput, ThePointerOnTheScreenIsTheStylusAndOnTheKeypadPressesKeys) {
  // Client pixel (30, 50) is frame pixel (30, 70).
  EXPECT_EQ(MessagesOf({{kPointerMove, 30, 70}}), "stylusmove 0 0x32001e\n");
  EXPECT_EQ(MessagesOf({{kPointerDown, 30, 70, 0}, {kPointerUp, 30, 70, 0}}),
            "stylusdown 1 0x32001e\nstylusup 0 0x32001e\n");
  EXPECT_EQ(MessagesOf({{kPointerUp, 30, 70, 2}}), "rightup 0 0x32001e\n");
  // A press that moves off the screen before it comes up taps nothing.
  EXPECT_EQ(MessagesOf({{kPointerDown, 30, 70, 0}, {kPointerUp, 30, 300, 0}}), "");
  // The key message comes first; the device may add what it translates it into.
  EXPECT_TRUE(MessagesOf({OnKey(kPointerDown, KeypadKey::Pound)}).starts_with("keydown 120 0x1\n"));
  EXPECT_TRUE(Lit(KeypadKey::Pound));
  EXPECT_EQ(MessagesOf({OnKey(kPointerUp, KeypadKey::Pound)}), "");
  EXPECT_FALSE(Lit(KeypadKey::Pound));
  EXPECT_EQ(platform::PointerShape(), platform::CursorShape::Arrow);
  MessagesOf({OnKey(kPointerMove, KeypadKey::Digit5)});
  EXPECT_EQ(platform::PointerShape(), platform::CursorShape::Hand);
}

}  // namespace
