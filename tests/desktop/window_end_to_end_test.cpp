// The real trainer in its desktop window on a virtual display, played with the keyboard and the
// mouse from outside. What the window shows is compared, pixel block by pixel block, with the
// headless device's screenshot after the same input: the headless run is the reference, and the
// moves come from the problem's own tree as the headless run reports it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "platform/frame/frame_strip.h"
#include "platform/keypad/keypad.h"
#include "tests/desktop/virtual_desktop.h"
#include "tests/support/scenario_play.h"
#include "tests/support/scenario_runner.h"

#if defined(TANVORELL_TEST_X11)
#include <X11/Xlib.h>
#endif

namespace tanvorell::desktop_test {
namespace {

using scenario::JsonValue;
using scenario::ProblemTree;
using scenario::TrainerHome;
using scenario::TrainerSession;

constexpr int kScale = 2;
constexpr int kStatusBar = 20;
constexpr int kScreenWidth = 176;
constexpr int kScreenHeight = 220;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A phone key as a script line for the headless reference and as the desktop key that stands
// for it.
struct PhoneKey {
  const char* scriptLine;
  const char* desktopKey;
};
constexpr PhoneKey kLeft{"key 37", "Left"};
constexpr PhoneKey kUp{"key 38", "Up"};
constexpr PhoneKey kRight{"key 39", "Right"};
constexpr PhoneKey kDown{"key 40", "Down"};
constexpr PhoneKey kAction{"key 13", "Return"};
constexpr PhoneKey kThree{"key 51", "3"};            // does nothing but play a next variation
constexpr PhoneKey kPound{"key 120", "numbersign"};  // restarts the problem
constexpr PhoneKey kMenu{"softkey right", "F2"};

bool DesktopToolsPresent() {
  return HaveTool("Xvfb") && HaveTool("xdotool") && HaveTool("import");
}

// The same input, given to the headless reference at once and collected for the window.
class TwoDevices {
 public:
  explicit TwoDevices(TrainerSession& reference) : reference_(reference) {}

  void Press(const PhoneKey& key) {
    reference_.Send(key.scriptLine);
    desktopKeys_.emplace_back(key.desktopKey);
  }
  void Press(const PhoneKey& key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
  }
  // Arrow keys from the cursor of the state to the point.
  void MoveCursor(const JsonValue& state, int column, int row) {
    const int dx = column - state["cursor"][0].Int();
    const int dy = row - state["cursor"][1].Int();
    Press(dx < 0 ? kLeft : kRight, std::abs(dx));
    Press(dy < 0 ? kUp : kDown, std::abs(dy));
  }
  // The move of a tree node: a point by cursor and action key, a pass from the menu.
  void PlayNode(const JsonValue& state, const ProblemTree& tree, int node) {
    if (tree.IsPass(node)) {
      Press(kMenu);
      Press(kDown, 4);  // Replay, Prev, Next, Select, then Pass
      Press(kAction);
      return;
    }
    MoveCursor(state, tree.Node(node).column, tree.Node(node).row);
    Press(kAction);
  }
  std::vector<std::string> TakeDesktopKeys() { return std::exchange(desktopKeys_, {}); }

 private:
  TrainerSession& reference_;
  std::vector<std::string> desktopKeys_;
};

// The reference's screen now, as a picture.
Picture ReferenceScreen(TrainerSession& reference, const TrainerHome& home) {
  static int count = 0;
  const std::string path = home.Path("reference-" + std::to_string(++count) + ".png");
  reference.Send("screenshot " + path);
  reference.State();  // the screenshot line has been carried out once the dump is there
  return ReadPng(path);
}

// Waits until the window shows the reference's screen; the last picture of the window.
Picture ExpectWindowShows(WindowedTrainer& trainer, const Picture& screen, int scale,
                          const char* what) {
  const auto giveUp = std::chrono::steady_clock::now() + kShowTimeout;
  Picture window;
  int mismatch = -1;
  do {
    window = trainer.Capture();
    mismatch = ScreenMismatch(window, screen, scale);
    if (mismatch == 0) return window;
    std::this_thread::sleep_for(milliseconds{50});
  } while (std::chrono::steady_clock::now() < giveUp);
  ADD_FAILURE() << what << ": the window (" << window.width << "x" << window.height
                << ") never showed the device screen; " << mismatch
                << " device pixels differ (-1: sizes differ)";
  return window;
}

// The colour of a device-screen pixel as the window shows it.
std::uint32_t WindowPixel(const Picture& window, int scale, int x, int y) {
  return window.At(x * scale + scale / 2, y * scale + scale / 2);
}

// The screen pixel of a point's centre.
struct ScreenPixel {
  int x;
  int y;
};
ScreenPixel CentreOf(const JsonValue& state, int column, int row) {
  const scenario::Pixel client = scenario::PixelOf(state, column, row);
  return {client.x, client.y + kStatusBar};
}

int CountInRows(const Picture& window, int scale, int top, int bottom, std::uint32_t colour) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < kScreenWidth; ++x) count += WindowPixel(window, scale, x, y) == colour;
  return count;
}

// The board is drawn yellow and the banner strip, the bottom 32 rows of the view, holds text:
// black glyphs on white boxes in the upper half (the outcome) and the lower half (the prompt).
void ExpectBoardAndBanner(const Picture& window, const JsonValue& state, const char* what) {
  const int viewBottom = kStatusBar + state["viewHeight"].Int();
  EXPECT_GT(CountInRows(window, kScale, kStatusBar, viewBottom - 32, kYellow),
            kScreenWidth * (viewBottom - 32 - kStatusBar) / 2)
      << what << ": the board is not yellow";
  for (int half = 0; half < 2; ++half) {
    const int top = viewBottom - 32 + 16 * half;
    EXPECT_GT(CountInRows(window, kScale, top, top + 16, kWhite), 16 * 16)
        << what << ": no text box in banner half " << half;
    EXPECT_GT(CountInRows(window, kScale, top, top + 16, kBlack), 30)
        << what << ": no text in banner half " << half;
  }
}

// A point where a stone is not in the problem's tree at the start: empty, and not the move of
// any child of the root. Searched from the bottom right, away from the problem's corner.
scenario::Point OffTreePoint(const JsonValue& state, const ProblemTree& tree) {
  const int columns = std::min(state["columnsShown"].Int(), state["problemWidth"].Int());
  const int rows = std::min(state["rowsShown"].Int(), state["problemHeight"].Int());
  for (int column = columns; column >= 1; --column) {
    for (int row = rows; row >= 1; --row) {
      if (scenario::ColourAt(state, column, row) != 0) continue;
      bool inTree = false;
      for (int child : tree.Children(0)) {
        inTree = inTree || (tree.Node(child).column == column && tree.Node(child).row == row);
      }
      if (!inTree) return {column, row};
    }
  }
  return {};
}

// An empty point with empty neighbours (a stone there is always legal) whose whole cell lies on
// the board above the banner strip, so that a click on its centre reaches it.
scenario::Point VisibleOpenPoint(const JsonValue& state) {
  const int radius = state["stoneRadius"].Int();
  const int right = state["viewWidth"].Int();
  const int bottom = state["viewHeight"].Int() - 32;
  const auto empty = [&](int column, int row) {
    return column < 1 || row < 1 || scenario::ColourAt(state, column, row) == 0;
  };
  for (int column = state["columnsShown"].Int(); column >= 1; --column) {
    for (int row = state["rowsShown"].Int(); row >= 1; --row) {
      const scenario::Pixel centre = scenario::PixelOf(state, column, row);
      if (centre.x + radius >= right || centre.y + radius >= bottom) continue;
      if (empty(column, row) && empty(column - 1, row) && empty(column + 1, row) &&
          empty(column, row - 1) && empty(column, row + 1)) {
        return {column, row};
      }
    }
  }
  return {};
}

TEST(DesktopWindow_EndToEnd, KeysPlayAProblemToFailureAndSuccessAndTheMenuQuitsAndStores) {
  if (!DesktopToolsPresent()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
  VirtualDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  TrainerHome home;
  TrainerHome referenceHome;
  WindowedTrainer trainer(
      display, {"--home", home.Dir(), "--scale", std::to_string(kScale), "--lang", "en"});
  ASSERT_FALSE(trainer.WaitForWindow().empty()) << "no window named Tanvorell appeared";
  TrainerSession reference(referenceHome, {"--lang", "en"});
  TwoDevices devices(reference);

  const Picture start = trainer.Capture();
  EXPECT_EQ(start.width, (kScreenWidth + platform::kFrameStripWidth) * kScale);
  EXPECT_EQ(start.height, (kScreenHeight + platform::kKeypadHeight) * kScale);
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "start");

  // A move off the tree fails at once.
  JsonValue state = reference.State();
  const ProblemTree tree = scenario::TreeOf(state);
  ASSERT_GT(tree.Size(), 1) << "problem 1 has no tree";
  const scenario::Point wrong = OffTreePoint(state, tree);
  ASSERT_NE(wrong.column, 0) << "no point off the tree";
  devices.MoveCursor(state, wrong.column, wrong.row);
  devices.Press(kAction);
  state = reference.State();
  ASSERT_TRUE(state["failed"].boolean);
  trainer.Keys(devices.TakeDesktopKeys());
  Picture window = ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale,
                                     "after the wrong move");
  ExpectBoardAndBanner(window, state, "failure");
  const ScreenPixel stone = CentreOf(state, wrong.column, wrong.row);
  EXPECT_EQ(WindowPixel(window, kScale, stone.x, stone.y), kBlack) << "the stone is not black";

  // Restarted, the winning moves (and every next variation) lead to the success banner.
  devices.Press(kPound);
  for (int step = 0; step < 500; ++step) {
    state = reference.State();
    if (state["solved"].boolean) break;
    ASSERT_FALSE(state["failed"].boolean) << "a winning move failed";
    if (state["nextVariationPending"].boolean) {
      devices.Press(kThree);
      continue;
    }
    const int move = tree.WinningChild(state["currentNode"].Int());
    ASSERT_GE(move, 0) << "no winning move at node " << state["currentNode"].Int();
    devices.PlayNode(state, tree, move);
  }
  ASSERT_TRUE(state["solved"].boolean);
  trainer.Keys(devices.TakeDesktopKeys());
  window = ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale,
                             "after the winning line");
  ExpectBoardAndBanner(window, state, "success");
  const int lastColumn = state["lastMove"][0].Int();
  const int lastRow = state["lastMove"][1].Int();
  const ScreenPixel last = CentreOf(state, lastColumn, lastRow);
  const int lastColour = scenario::ColourAt(state, lastColumn, lastRow);
  if (lastColour != 0) {
    // Beside the red last-move mark, inside the stone.
    const int inside = state["stoneRadius"].Int() - 2;
    EXPECT_EQ(WindowPixel(window, kScale, last.x - inside, last.y),
              lastColour > 0 ? kBlack : kWhite);
  }

  // The menu's Next problem, then its Quit: the number survives into the next start.
  devices.Press(kMenu);
  devices.Press(kDown, 2);
  devices.Press(kAction);
  ASSERT_EQ(reference.State()["currentProblem"].Int(), 2);
  trainer.Keys(devices.TakeDesktopKeys());
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "problem 2");
  trainer.Keys({"F2", "Up", "Return"});  // the menu wraps round from Replay to Quit
  EXPECT_EQ(trainer.WaitForExit(), 0);
  EXPECT_EQ(scenario::RunTrainer(home, "").state["currentProblem"].Int(), 2);
}

TEST(DesktopWindow_EndToEnd, MouseOnTheKeypadAndTheScreenActsAsKeysAndStylus) {
  if (!DesktopToolsPresent()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
  VirtualDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  TrainerHome home;
  TrainerHome referenceHome;
  WindowedTrainer trainer(
      display, {"--home", home.Dir(), "--scale", std::to_string(kScale), "--lang", "en"});
  ASSERT_FALSE(trainer.WaitForWindow().empty());
  TrainerSession reference(referenceHome, {"--lang", "en"});
  const JsonValue state = reference.State();

  const platform::KeypadLayout keypad = platform::LayoutKeypad(kScreenWidth);
  auto clickKey = [&](platform::KeypadKey key) {
    const platform::Rect& r = keypad.keys[static_cast<int>(key)];
    trainer.Click((r.left + r.right) / 2 * kScale,
                  (kScreenHeight + (r.top + r.bottom) / 2) * kScale);
  };
  // The keypad's keys: right, down, action.
  clickKey(platform::KeypadKey::Right);
  clickKey(platform::KeypadKey::Down);
  clickKey(platform::KeypadKey::Action);
  reference.Send("key 39\nkey 40\nkey 13");
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "keypad keys");

  // The right button restarts; a click on a point is a stylus tap there.
  const scenario::Point open = VisibleOpenPoint(state);
  ASSERT_NE(open.column, 0) << "no empty point to tap";
  const ScreenPixel point = CentreOf(state, open.column, open.row);
  trainer.RightClick(point.x * kScale, point.y * kScale);
  trainer.Click(point.x * kScale, point.y * kScale);
  reference.Send("right-click " + std::to_string(point.x) + " " +
                 std::to_string(point.y - kStatusBar));
  reference.Send(scenario::TapLine(state, open.column, open.row));
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "right click, tap");

  // The soft key on the keypad opens the menu; a click on its third item chooses Next problem.
  clickKey(platform::KeypadKey::SoftRight);
  reference.Send("softkey right");
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "menu");
  // The popup stands on the soft-key bar, its nine items 18 pixels high inside a one-pixel
  // frame; the third from the top is Next problem.
  constexpr int kItems = 9;
  constexpr int kItemHeight = 18;
  const int nextItemTop = kScreenHeight - 24 - 1 - (kItems - 2) * kItemHeight;
  trainer.Click((kScreenWidth - 20) * kScale, (nextItemTop + kItemHeight / 2) * kScale);
  reference.Send("key 40\nkey 40\nkey 13");
  ASSERT_EQ(reference.State()["currentProblem"].Int(), 2);
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "problem 2");
}

TEST(DesktopWindow_EndToEnd, TheNumberDialogTheAboutBoxAndBackWorkFromTheKeyboard) {
  if (!DesktopToolsPresent()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
  VirtualDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  TrainerHome home;
  TrainerHome referenceHome;
  WindowedTrainer trainer(
      display, {"--home", home.Dir(), "--scale", std::to_string(kScale), "--lang", "en"});
  ASSERT_FALSE(trainer.WaitForWindow().empty());
  TrainerSession reference(referenceHome, {"--lang", "en"});

  // Select problem: the digits typed go into the dialog's entry field, F1 is its OK.
  trainer.Keys({"F2", "Down", "Down", "Down", "Return", "1", "3"});
  reference.Send("softkey right\nkey 40\nkey 40\nkey 40\nkey 13\nkey 49\nkey 51");
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "the dialog");
  // Back deletes the 3.
  trainer.Keys({"BackSpace", "2", "F1"});
  reference.Send("back\nkey 50\nok");
  ASSERT_EQ(reference.State()["currentProblem"].Int(), 12);
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "problem 12");

  // Alt and '/' open the about box; the action key closes it.
  trainer.Keys({"alt+slash"});
  reference.Send("alt-slash");
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "about box");
  trainer.Keys({"Return"});
  reference.Send("key 13");

  // A move, then Back takes it back.
  const JsonValue state = reference.State();
  const scenario::Point open = VisibleOpenPoint(state);
  ASSERT_NE(open.column, 0);
  TwoDevices devices(reference);
  devices.MoveCursor(state, open.column, open.row);
  devices.Press(kAction);
  trainer.Keys(devices.TakeDesktopKeys());
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "a move");
  const int movesPlayed = reference.State()["moveNumber"].Int();
  trainer.Keys({"Escape"});
  reference.Send("back");
  EXPECT_LT(reference.State()["moveNumber"].Int(), movesPlayed);
  ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "taken back");
}

// The device's effects log of a run: complete once the program has ended.
std::vector<std::string> EffectLinesStartingWith(const std::string& path,
                                                 const std::string& start) {
  std::vector<std::string> found;
  std::istringstream lines(scenario::ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0) found.push_back(line);
  }
  return found;
}

bool HasSound(const std::string& path) {
  const std::string samples = scenario::ReadFile(path);
  return std::any_of(samples.begin(), samples.end(), [](char byte) { return byte != 0; });
}

TEST(DesktopWindow_EndToEnd, SoundsPlayThroughTheAudioOutputAndWithoutOneTheTrainerBeeps) {
  if (!DesktopToolsPresent()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
  VirtualDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  for (const bool withOutput : {true, false}) {
    SCOPED_TRACE(withOutput ? "with an audio output" : "without one");
    TrainerHome home;
    TrainerHome referenceHome;
    const std::string samples = home.Path("audio.raw");
    const std::string log = home.Path("effects.log");
    // SDL's disk output writes what it plays into a file; an output SDL does not know fails.
    const std::vector<std::string> environment =
        withOutput
            ? std::vector<std::string>{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + samples}
            : std::vector<std::string>{"SDL_AUDIODRIVER=no-such-output"};
    WindowedTrainer trainer(
        display,
        {"--home", home.Dir(), "--scale", std::to_string(kScale), "--lang", "en", "--log", log},
        environment);
    ASSERT_FALSE(trainer.WaitForWindow().empty());
    TrainerSession reference(referenceHome, {"--lang", "en"});
    TwoDevices devices(reference);
    const JsonValue state = reference.State();
    const scenario::Point open = VisibleOpenPoint(state);
    ASSERT_NE(open.column, 0);
    devices.MoveCursor(state, open.column, open.row);
    devices.Press(kAction);  // a stone: its sound starts
    trainer.Keys(devices.TakeDesktopKeys());
    ExpectWindowShows(trainer, ReferenceScreen(reference, referenceHome), kScale, "the stone");
    if (withOutput) {
      const auto giveUp = std::chrono::steady_clock::now() + kShowTimeout;
      while (!HasSound(samples) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds{20});
      }
      EXPECT_TRUE(HasSound(samples)) << "nothing but silence reached the output";
    }
    trainer.Keys({"F2", "Up", "Return"});
    ASSERT_EQ(trainer.WaitForExit(), 0);
    const auto waves = EffectLinesStartingWith(log, "wave ");
    const auto beeps = EffectLinesStartingWith(log, "beep ");
    if (withOutput) {
      EXPECT_EQ(waves, std::vector<std::string>{"wave 1999"});
      EXPECT_TRUE(beeps.empty());
    } else {
      EXPECT_TRUE(waves.empty());
      EXPECT_EQ(beeps, std::vector<std::string>{"beep default"});
    }
  }
}

#if defined(TANVORELL_TEST_X11)
// The stacking order of the display's top-level windows, bottom first; no window manager runs,
// so the trainer's window is a child of the root itself.
bool IsAbove(Display* display, ::Window upper, ::Window lower) {
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return false;
  }
  int upperAt = -1;
  int lowerAt = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == upper) upperAt = static_cast<int>(i);
    if (children[i] == lower) lowerAt = static_cast<int>(i);
  }
  XFree(children);
  return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// What a window manager sends when the window's close button is pressed.
void PressCloseButton(Display* display, ::Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

TEST(DesktopWindow_EndToEnd, ASecondCopyRaisesTheFirstAndTheCloseButtonEndsAndStores) {
  if (!DesktopToolsPresent()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
  // Room for twice the device's size with its keypad, not three times.
  VirtualDisplay display("1280x1024");
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  const ShortHome home;
  ASSERT_FALSE(home.Dir().empty());
  TrainerHome referenceHome;
  const std::vector<std::string> options{"--home", home.Dir(), "--lang", "en"};
  WindowedTrainer first(display, options);
  const std::string id = first.WaitForWindow();
  ASSERT_FALSE(id.empty());
  const Picture shown = first.Capture();
  EXPECT_EQ(shown.width, (kScreenWidth + platform::kFrameStripWidth) * 2)
      << "not the largest scale that fits";
  EXPECT_EQ(shown.height, (kScreenHeight + platform::kKeypadHeight) * 2);

  // Two steps forward through the menu: problem 3.
  TrainerSession reference(referenceHome, {"--lang", "en"});
  first.Keys({"F2", "Down", "Down", "Return", "F2", "Down", "Down", "Return"});
  reference.Send("softkey right\nkey 40\nkey 40\nkey 13\nsoftkey right\nkey 40\nkey 40\nkey 13");
  ASSERT_EQ(reference.State()["currentProblem"].Int(), 3);
  ExpectWindowShows(first, ReferenceScreen(reference, referenceHome), 2, "problem 3");

  Display* x = XOpenDisplay(display.Name().c_str());
  ASSERT_NE(x, nullptr);
  const ::Window trainerWindow = std::stoul(id);
  const ::Window cover = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1280, 1024, 0, 0, 0);
  XMapRaised(x, cover);
  XSync(x, False);
  ASSERT_TRUE(IsAbove(x, cover, trainerWindow));

  WindowedTrainer second(display, options);
  EXPECT_EQ(second.WaitForExit(), 0) << "the second copy did not end";
  EXPECT_TRUE(first.Running());
  const auto giveUp = std::chrono::steady_clock::now() + kShowTimeout;
  while (!IsAbove(x, trainerWindow, cover) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(milliseconds{20});
  }
  EXPECT_TRUE(IsAbove(x, trainerWindow, cover)) << "the running copy did not come to the front";

  PressCloseButton(x, trainerWindow);
  XCloseDisplay(x);
  EXPECT_EQ(first.WaitForExit(), 0);
  EXPECT_EQ(StoredProblemNumber(home.Dir()), 3);
}
#endif

TEST(DesktopWindow_EndToEnd, WithoutADisplayItSaysSoAndSuggestsHeadless) {
  TrainerHome home;
  const ToolResult run = RunTool(
      {"sh", "-c", "exec \"$0\" --home \"$1\" 2>&1", scenario::TrainerExecutable(), home.Dir()},
      "");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
}  // namespace tanvorell::desktop_test
