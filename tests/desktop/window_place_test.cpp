// The window on displays of several sizes: a scale asked for that does not fit is reduced to the
// largest that fits, with a one-line note, and the window stands inside the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/frame/frame_strip.h"
#include "platform/keypad/keypad.h"
#include "tests/desktop/virtual_desktop.h"
#include "tests/support/scenario_runner.h"

namespace tanvorell::desktop_test {
namespace {

// The screen with the frame's strip beside it.
constexpr int kWindowWidthInDevicePixels = 176 + platform::kFrameStripWidth;
constexpr int kWindowHeightInDevicePixels = 220 + platform::kKeypadHeight;

struct PlaceCase {
  const char* display;
  int displayWidth;
  int displayHeight;
  int askedScale;  // 0: none asked for
  int shownScale;
  bool note;
};

TEST(DesktopWindow_Place, TheScaleFitsTheDisplayAndTheWindowStandsInsideIt) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  const PlaceCase cases[] = {
      {"1280x1024", 1280, 1024, 3, 2, true},  // 3 would be 1128 pixels high
      {"1280x1024", 1280, 1024, 2, 2, false},
      {"800x600", 800, 600, 0, 1, false},
      {"800x600", 800, 600, 16, 1, true},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " --scale " + std::to_string(c.askedScale));
    VirtualDisplay display(c.display);
    ASSERT_TRUE(display.Started()) << "Xvfb did not start";
    scenario::TrainerHome home;
    std::vector<std::string> options{"--home", home.Dir()};
    if (c.askedScale > 0) {
      options.insert(options.end(), {"--scale", std::to_string(c.askedScale)});
    }
    const std::string errors = home.Path("errors.txt");
    WindowedTrainer trainer(display, options, {"SDL_AUDIODRIVER=dummy"}, errors);
    ASSERT_FALSE(trainer.WaitForWindow().empty()) << "no window";
    const WindowedTrainer::Geometry shown = trainer.WindowGeometry();
    EXPECT_EQ(shown.width, kWindowWidthInDevicePixels * c.shownScale);
    EXPECT_EQ(shown.height, kWindowHeightInDevicePixels * c.shownScale);
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.x + shown.width, c.displayWidth);
    EXPECT_LE(shown.y + shown.height, c.displayHeight);

    const std::string note = scenario::ReadFile(errors);
    if (c.note) {
      EXPECT_NE(note.find("--scale " + std::to_string(c.askedScale) + " does not fit"),
                std::string::npos)
          << note;
      EXPECT_NE(note.find("using " + std::to_string(c.shownScale)), std::string::npos) << note;
      EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1) << note;
    } else {
      EXPECT_EQ(note, "");
    }
  }
}

}  // namespace
}  // namespace tanvorell::desktop_test
