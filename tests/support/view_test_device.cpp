#include "tests/support/view_test_device.h"

#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"

namespace tanvorell {

namespace {
constexpr char16_t kSuccess[] = u"Success";
constexpr char16_t kFailure[] = u"Failure";
constexpr char16_t kGood[] = u"Good";
constexpr char16_t kContinue[] = u"Press #";

platform::Rect WholeClient(const platform::Window& window) {
  return {0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}
}  // namespace

TestDevice::TestDevice(int screenWidth, int screenHeight) {
  platform::SetUpScreen(screenWidth, screenHeight);
  platform::LoadDefaultFont();  // at once when already loaded

  window.kind = platform::WindowKind::TopLevel;
  window.visible = true;
  window.alive = true;
  window.frame = {0, platform::kStatusBarHeight, screenWidth,
                  screenHeight - platform::kSoftKeyBarHeight};
  window.client = window.frame;
  window.needsPaint = true;
  window.updateRegion = WholeClient(window);

  board = std::make_unique<ProblemBoard>();
  board->mainWindow = &window;
  board->successText = kSuccess;
  board->failureText = kFailure;
  board->goodText = kGood;
  board->continueText = kContinue;
}

TestDevice::~TestDevice() = default;

std::uint32_t TestDevice::ClientPixel(int x, int y) const {
  const platform::Framebuffer& screen = platform::DeviceFramebuffer();
  const int screenX = x + window.client.left;
  const int screenY = y + window.client.top;
  if (screenX < window.client.left || screenX >= window.client.right ||
      screenY < window.client.top || screenY >= window.client.bottom) {
    return kOutside;
  }
  return screen.pixels[screenY * screen.width + screenX];
}

std::string TestDevice::ClientPicture(int left, int top, int right, int bottom) const {
  std::string picture;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      switch (ClientPixel(x, y)) {
        case 0x000000:
          picture += 'k';
          break;
        case 0xFFFFFF:
          picture += 'w';
          break;
        case 0xFF0000:
          picture += 'r';
          break;
        case 0x00FF00:
          picture += 'g';
          break;
        case 0x0000FF:
          picture += 'b';
          break;
        case 0xFFFF00:
          picture += 'y';
          break;
        case 0xFF00FF:
          picture += 'm';
          break;
        case kSentinel:
          picture += '.';
          break;
        default:
          picture += '?';
          break;
      }
    }
    picture += '\n';
  }
  return picture;
}

void TestDevice::FillClient(std::uint32_t colour) {
  platform::Framebuffer& screen = platform::DeviceFramebuffer();
  for (int y = window.client.top; y < window.client.bottom; ++y)
    for (int x = window.client.left; x < window.client.right; ++x)
      screen.pixels[y * screen.width + x] = colour;
}

void TestDevice::Paint() {
  board->PaintWindow(&window);
}

void TestDevice::PaintAll() {
  window.needsPaint = true;
  window.updateRegion = WholeClient(window);
  Paint();
}

}  // namespace tanvorell
