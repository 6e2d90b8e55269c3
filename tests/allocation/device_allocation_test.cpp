// The device's paths of play allocate nothing: fetching, translating and dispatching messages,
// soft keys and the popup menu, the Back key, a dialog with typing, a message box, and
// recording effects.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "platform/base/effects_log.h"
#include "platform/base/resources.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/drawing_state.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/native/headless_runner.h"
#include "platform/system/backend.h"
#include "platform/system/system.h"
#include "platform/windows/boxes_sounds.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/window_manager.h"
#include "tests/allocation/counting_allocator.h"

namespace {

using namespace platform;

constexpr StringResource kStrings[] = {{1, u"Replay"}, {2, u"Menu"}, {3, u"OK"}, {4, u"Cancel"}};
constexpr MenuItemResource kItems[] = {{40004, u"Replay", false}, {40023, u"Sound On", true}};
constexpr MenuBarResource kBars[] = {{120, 40004, 1, 40025, 2, kItems, 2},
                                     {119, 40017, 3, 40016, 4, nullptr, 0}};
constexpr DialogControlResource kControls[] = {
    {1002, ControlKind::StaticText, 13, 36, 62, 10, u"Number"},
    {1003, ControlKind::EditField, 13, 48, 71, 12, u""}};
constexpr DialogTemplateResource kDialogs[] = {
    {122, u"Number", 107, 99, u"System", 10, kControls, 2}};
const ResourceTable kResources = {.strings = kStrings,
                                  .stringCount = 4,
                                  .menuBars = kBars,
                                  .menuBarCount = 2,
                                  .dialogs = kDialogs,
                                  .dialogCount = 1};

std::intptr_t NumberDialog(Window* dialog, std::uint32_t message, std::uint32_t first,
                           std::uint32_t second) {
  switch (message) {
    case kMsgInitDialog: {
      InitFullScreenDialog(dialog, kDialogFullScreen);
      Window* bar = CreateSoftKeyBar(dialog, ModuleHandle(), 119, 0);
      TakeOverKey(bar, kKeyBack, kBackKeyOverride);
      SetFocus(GetDialogItem(dialog, 1003));
      return true;
    }
    case kMsgClose:
      EndDialog(dialog, 0);
      return true;
    case kMsgCommand:
      if (first == 40017 || first == 40016) EndDialog(dialog, first == 40017 ? 1 : 0);
      return true;
    case kMsgHotKey:
      if ((second & kHotKeyRelease) != 0) ForwardBackKeyToFocus(dialog);
      return false;
    default:
      return false;
  }
}

std::intptr_t MainProc(Window* window, std::uint32_t message, std::uint32_t first,
                       std::uint32_t second) {
  switch (message) {
    case kMsgCreate:
      TakeOverKey(CreateSoftKeyBar(window, ModuleHandle(), 120, 0), kKeyBack, kBackKeyOverride);
      return 0;
    case kMsgClose:
      PostQuitMessage(0);
      return 0;
    case kMsgPaint:
      EndPaint(window, BeginPaint(window));
      return 0;
    case kMsgCommand:
      if (first == 40004) RunModalDialog(ModuleHandle(), 122, window, NumberDialog);
      if (first == 40023) {
        CheckMenuItem(GetSoftKeyMenu(window->softKeyBar, 40025), 40023, kMenuUnchecked);
        MessageBox(nullptr, u"Sound\nOff", u"Sound", kBoxOk);
      }
      if (first == 40100) InvalidateRect(window, nullptr, false);
      return 0;
    case kMsgKeyDown:
      SetCursor(CursorShape::Wait);
      Wait(200);
      SetCursor(CursorShape::Arrow);
      return 0;
    default:
      return DefaultWindowProc(window, message, first, second);
  }
}

std::vector<ScriptLine> ParsedScript() {
  const char* lines[] = {"key 40",          "key 13",        "back",         "tap 10 10",
                         "stylus-move 3 4", "command 40100", "softkey left", "type 12*",
                         "key 53",          "back",          "ok",           "softkey right",
                         "key 40",          "key 13",        "key 40",       "ok",
                         "softkey right",   "back"};
  std::vector<ScriptLine> script;
  for (const char* text : lines) {
    ScriptLine line;
    const char* problem = nullptr;
    EXPECT_TRUE(ParseScriptLine(text, std::strlen(text), line, problem)) << text;
    script.push_back(line);
  }
  return script;
}

// One whole run of the script; the allocations made meanwhile.
long RunOnce(std::vector<ScriptLine>& script) {
  ResetWindows();
  ClearRecordedEffects();
  UseScriptLines(&script);
  const long before = AllocationCount() + FontMemoryRequests();
  WindowClass windowClass;
  windowClass.procedure = MainProc;
  windowClass.className = u"TANVORELL";
  RegisterWindowClass(windowClass);
  CreateTopWindow(u"TANVORELL", u"Tanvorell", kStyleVisible, kDefaultPosition, kDefaultPosition,
                  kDefaultPosition, kDefaultPosition, ModuleHandle());
  Message message;
  while (GetMessage(message)) {
    TranslateMessage(message);
    DispatchMessage(message);
  }
  return AllocationCount() + FontMemoryRequests() - before;
}

TEST(DeviceAllocation, MessagesPartsAndEffectsAllocateNothing) {
  SetUpScreen(176, 220);
  PrepareScreenSaves();
  LoadDefaultFont();
  SetProgramResources(&kResources);
  RecordEffectsInMemory(true);
  UseBackend(HeadlessBackend(FeedScriptLine));
  std::vector<ScriptLine> script = ParsedScript();
  RunOnce(script);  // warm-up: glyphs are rendered into the cache at their first use
  EXPECT_EQ(RunOnce(script), 0);
  EXPECT_NE(std::strstr(RecordedEffects(), "messagebox Sound | Sound\\nOff"), nullptr);
  UseNoScript();
  UseBackend(HeadlessBackend(nullptr));
  RecordEffectsInMemory(false);
  SetProgramResources(nullptr);
  ResetWindows();
}

}  // namespace
