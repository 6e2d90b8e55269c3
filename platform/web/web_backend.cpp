// The page's side of the backend. The page's script (page/page.js) keeps the input queue, puts
// pixels on the canvas and plays sounds; these functions reach it through Module.tanvorellPage.
//
// Waits: the program keeps its own message loop, as on the phone, and the two places where it
// blocks (waiting for input, and a deliberate wait such as the pause before the reply) are
// Asyncify wait points: the program's stack is put aside, the browser shows the frame just put
// on the canvas and runs its events and timers, and the program goes on where it stopped.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/drawing/screen.h"
#include "platform/web/web_input.h"
#include "platform/windows/boxes_sounds.h"

namespace platform {

namespace {

// The next queued event into fields[0..3]; 0 when the queue is empty.
EM_JS(int, TakePageEvent, (int* fields),
      { return Module.tanvorellPage.takeEvent(HEAP32, fields >> 2); });
// Returns when an event is queued, or after the time.
EM_ASYNC_JS(void, WaitForPageInput, (int milliseconds),
            { await Module.tanvorellPage.waitForInput(milliseconds); });
// Lets the time pass; queued input stays queued.
EM_ASYNC_JS(void, SleepInPage, (int milliseconds),
            { await Module.tanvorellPage.sleep(milliseconds); });
// Puts RGBA pixels, `height` rows of `width`, on the canvas from row `top` down.
EM_JS(void, ShowOnCanvas, (const void* rgba, int width, int top, int height),
      { Module.tanvorellPage.show(HEAPU8, rgba, width, top, height); });
EM_JS(int, PlayPageWave, (const void* data, int size),
      { return Module.tanvorellPage.playWave(HEAPU8, data, size) ? 1 : 0; });
EM_JS(void, PlayPageBeep, (int warning), { Module.tanvorellPage.beep(warning); });
EM_JS(void, SetPageCursor, (int shape), { Module.tanvorellPage.setCursor(shape); });
EM_JS(void, RaisePage, (), { Module.tanvorellPage.raise(); });
EM_JS(void, EndPage, (int exitCode), { Module.tanvorellPage.ended(exitCode); });

// A blocked wait for input wakes this often, so that the device's loop comes round.
constexpr int kWakeMilliseconds = 100;

WebView view;
std::vector<std::uint32_t> shownScreen;  // the device screen as last shown
std::vector<std::uint32_t> keypadPixels;
std::vector<std::uint32_t> canvasRows;  // RGBA bytes for the canvas, as 32-bit words
bool shownOnce = false;
bool pageClosed = false;
CursorShape shownCursor = CursorShape::Arrow;

// 0x00RRGGBB to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR).
void ToCanvas(const std::uint32_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    canvasRows[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
}

void ShowKeypad() {
  DrawKeypad(view.keypad, view.pressed, keypadPixels.data(), view.screenWidth);
  ToCanvas(keypadPixels.data(), keypadPixels.size());
  ShowOnCanvas(canvasRows.data(), view.screenWidth, view.screenHeight, kKeypadHeight);
  view.keypadChanged = false;
}

// Shows the screen when it changed since the last time, and the keypad when it did.
void Show(const Framebuffer& screen) {
  if (screen.pixels == nullptr || screen.width != view.screenWidth ||
      screen.height != view.screenHeight) {
    return;
  }
  const std::size_t count = shownScreen.size();
  // Presents come after every handled message; most of them changed nothing on the screen.
  if (!shownOnce || std::memcmp(shownScreen.data(), screen.pixels, count * 4) != 0) {
    std::memcpy(shownScreen.data(), screen.pixels, count * 4);
    ToCanvas(shownScreen.data(), count);
    ShowOnCanvas(canvasRows.data(), view.screenWidth, 0, view.screenHeight);
    shownOnce = true;
  }
  if (view.keypadChanged) ShowKeypad();
}

void ShowCursor() {
  const CursorShape shape = PointerShape(view);
  if (shape == shownCursor) return;
  shownCursor = shape;
  SetPageCursor(static_cast<int>(shape));
}

void Present(const Framebuffer& screen) {
  Show(screen);
}

bool TakeEvent(WebEvent& event) {
  int fields[4] = {};
  if (TakePageEvent(fields) == 0) return false;
  event = {static_cast<WebEventKind>(fields[0]), fields[1], fields[2], fields[3]};
  return true;
}

bool FeedInput() {
  if (pageClosed) return false;
  // Input handled without a message (a popup menu opening, a key's light) changed the picture
  // too: show it before waiting.
  Present(DeviceFramebuffer());
  for (bool waited = false;; waited = true) {
    WebEvent event;
    while (TakeEvent(event)) {
      const WebEventResult result = HandleWebEvent(event, view);
      ShowCursor();
      switch (result) {
        case WebEventResult::Delivered:
          return true;
        case WebEventResult::Redraw:
          Present(DeviceFramebuffer());
          break;
        case WebEventResult::Close:
          pageClosed = true;
          return false;
        case WebEventResult::Ignored:
          break;
      }
    }
    if (waited) return true;
    WaitForPageInput(kWakeMilliseconds);
  }
}

// The wait passes in full (unless the page goes away); input meanwhile stays queued.
void Sleep(std::uint32_t milliseconds) {
  SleepInPage(static_cast<int>(milliseconds));
}

bool PlayWave(const std::uint8_t* data, std::size_t size) {
  return PlayPageWave(data, static_cast<int>(size)) != 0;
}

void Beep(std::uint32_t type) {
  PlayPageBeep(type != kBeepDefault ? 1 : 0);
}

void SetPointerShape(CursorShape shape) {
  view.programCursor = shape;
  ShowCursor();
}

void BringPageToFront() {
  RaisePage();
}

}  // namespace

void OpenWebPage(Backend& backend) {
  const Framebuffer& screen = DeviceFramebuffer();
  view = WebView{};
  view.screenWidth = screen.width;
  view.screenHeight = screen.height;
  view.keypad = LayoutKeypad(screen.width);
  const std::size_t screenPixels = static_cast<std::size_t>(screen.width) * screen.height;
  const std::size_t keypadCount = static_cast<std::size_t>(screen.width) * kKeypadHeight;
  shownScreen.assign(screenPixels, 0);
  keypadPixels.assign(keypadCount, 0);
  canvasRows.assign(screenPixels > keypadCount ? screenPixels : keypadCount, 0);
  shownOnce = false;
  pageClosed = false;
  shownCursor = CursorShape::Arrow;

  backend.feedInput = FeedInput;
  backend.present = Present;
  backend.sleep = Sleep;
  backend.playWave = PlayWave;
  backend.beep = Beep;
  backend.setCursor = SetPointerShape;
  backend.bringToFront = BringPageToFront;
}

void CloseWebPage(int exitCode) {
  EndPage(exitCode);
}

}  // namespace platform
