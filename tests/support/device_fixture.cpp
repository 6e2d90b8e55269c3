#include "tests/support/device_fixture.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/base/effects_log.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/native/headless_runner.h"
#include "platform/system/backend.h"
#include "platform/system/system.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/window_manager.h"

namespace devicetest {

namespace {

using namespace platform;

constexpr StringResource kStrings[] = {
    {1, u"Replay"}, {2, u"Menu"}, {3, u"OK"}, {4, u"Cancel"}, {5, u"Test"},
};
constexpr MenuItemResource kItems[] = {
    {kItemFirst, u"First", false},
    {kItemSecond, u"Second", false},
    {kItemChecked, u"Sound On", true},
    {kItemLast, u"Quit", false},
};
constexpr MenuBarResource kBars[] = {
    {kMainBar, kCommandLeft, 1, kCommandMenu, 2, kItems, static_cast<int>(std::size(kItems))},
    {kDialogBar, kCommandOk, 3, kCommandCancel, 4, nullptr, 0},
};
constexpr DialogControlResource kControls[] = {
    {1005, ControlKind::StaticText, 13, 16, 31, 8, u"Current: "},
    {kLabelField, ControlKind::StaticText, 13, 36, 62, 10, u""},
    {kEntryField, ControlKind::EditField, 13, 48, 71, 12, u""},
};
constexpr DialogTemplateResource kDialogs[] = {
    {kDialogTemplate, u"Problem No.", 107, 99, u"System", 10, kControls,
     static_cast<int>(std::size(kControls))},
};
constexpr AcceleratorResource kAcceleratorEntries[] = {{kAccelerators, true, u'/', kCommandAbout}};

std::string received;
Reaction reaction = nullptr;

const char* MessageName(std::uint32_t message) {
  switch (message) {
    case kMsgCreate:
      return "create";
    case kMsgDestroy:
      return "destroy";
    case kMsgActivate:
      return "activate";
    case kMsgKillFocus:
      return "killfocus";
    case kMsgPaint:
      return "paint";
    case kMsgClose:
      return "close";
    case kMsgKeyDown:
      return "keydown";
    case kMsgChar:
      return "char";
    case kMsgSysChar:
      return "syschar";
    case kMsgCommand:
      return "command";
    case kMsgInitMenuPopup:
      return "initmenupopup";
    case kMsgStylusMove:
      return "stylusmove";
    case kMsgStylusDown:
      return "stylusdown";
    case kMsgStylusUp:
      return "stylusup";
    case kMsgRightButtonUp:
      return "rightup";
    case kMsgHotKey:
      return "hotkey";
    default:
      return nullptr;
  }
}

std::intptr_t RecordingProc(Window* window, std::uint32_t message, std::uint32_t first,
                            std::uint32_t second) {
  const char* name = MessageName(message);
  char line[96];
  if (name != nullptr) {
    std::snprintf(line, sizeof line, "%s %u %#x\n", name, first, second);
  } else {
    std::snprintf(line, sizeof line, "%#x %u %#x\n", message, first, second);
  }
  received += line;
  if (reaction != nullptr) reaction(window, message, first, second);
  switch (message) {
    case kMsgClose:
      PostQuitMessage(0);
      return 0;
    case kMsgPaint: {
      DrawContext* context = BeginPaint(window);
      EndPaint(window, context);
      return 0;
    }
    default:
      return DefaultWindowProc(window, message, first, second);
  }
}

bool withBarOnCreate = true;

void CreateBarOnCreate(Window* window, std::uint32_t message, std::uint32_t, std::uint32_t) {
  if (message != kMsgCreate || !withBarOnCreate) return;
  Window* bar = CreateSoftKeyBar(window, ModuleHandle(), kMainBar, 0);
  TakeOverKey(bar, kKeyBack, kBackKeyOverride);
}

}  // namespace

const ResourceTable kTestResources = {
    .strings = kStrings,
    .stringCount = static_cast<int>(std::size(kStrings)),
    .menuBars = kBars,
    .menuBarCount = static_cast<int>(std::size(kBars)),
    .dialogs = kDialogs,
    .dialogCount = static_cast<int>(std::size(kDialogs)),
    .accelerators = kAcceleratorEntries,
    .acceleratorCount = 1,
};

std::string MainMessages() {
  return received;
}
void ClearMainMessages() {
  received.clear();
}

void DeviceTest::SetUp() {
  SetUpScreen(176, 220);
  PrepareScreenSaves();
  LoadDefaultFont();
  ResetWindows();
  SetProgramResources(&kTestResources);
  RecordEffectsInMemory(true);
  UseNoScript();
  UseBackend(HeadlessBackend(FeedScriptLine));
  received.clear();
  reaction = nullptr;
}

void DeviceTest::TearDown() {
  ResetWindows();
  UseNoScript();
  UseBackend(HeadlessBackend(nullptr));
  RecordEffectsInMemory(false);
  SetProgramResources(nullptr);
  reaction = nullptr;
}

Window* DeviceTest::CreateMain(bool withBar) {
  WindowClass windowClass;
  windowClass.procedure = RecordingProc;
  windowClass.instance = ModuleHandle();
  windowClass.className = u"TEST";
  RegisterWindowClass(windowClass);
  withBarOnCreate = withBar;
  const Reaction own = reaction;
  reaction = CreateBarOnCreate;
  Window* window =
      CreateTopWindow(u"TEST", u"Test", kStyleVisible, kDefaultPosition, kDefaultPosition,
                      kDefaultPosition, kDefaultPosition, ModuleHandle());
  reaction = own;
  return window;
}

void DeviceTest::Script(const std::vector<const char*>& lines) {
  lines_.clear();
  for (const char* text : lines) {
    ScriptLine line;
    const char* problem = nullptr;
    EXPECT_TRUE(ParseScriptLine(text, std::strlen(text), line, problem)) << text;
    lines_.push_back(line);
  }
  UseScriptLines(&lines_);
}

int DeviceTest::RunLoop() {
  Message message;
  int guard = 0;
  while (GetMessage(message)) {
    TranslateMessage(message);
    DispatchMessage(message);
    if (++guard > 100000) {
      ADD_FAILURE() << "the loop does not end";
      return -1;
    }
  }
  return static_cast<int>(message.first);
}

void DeviceTest::React(Reaction own) {
  reaction = own;
}

std::vector<std::uint32_t> ScreenPixels() {
  const Framebuffer& screen = DeviceFramebuffer();
  return {screen.pixels, screen.pixels + static_cast<std::size_t>(screen.width) * screen.height};
}

}  // namespace devicetest
