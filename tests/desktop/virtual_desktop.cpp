#include "tests/desktop/virtual_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/scenario_runner.h"

extern char** environ;

namespace tanvorell::desktop_test {

namespace {

using Clock = std::chrono::steady_clock;

// The process's environment with DISPLAY replaced (or removed) and the extra settings applied.
std::vector<std::string> EnvironmentFor(const std::string& display,
                                        const std::vector<std::string>& extra) {
  std::vector<std::string> settings;
  auto overridden = [&](const std::string& setting) {
    const std::string name = setting.substr(0, setting.find('=') + 1);
    if (name == "DISPLAY=" || name == "WAYLAND_DISPLAY=") return true;
    for (const std::string& own : extra) {
      if (own.compare(0, name.size(), name) == 0) return true;
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) settings.emplace_back(*entry);
  }
  if (!display.empty()) settings.push_back("DISPLAY=" + display);
  for (const std::string& own : extra) settings.push_back(own);
  return settings;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts a program found on the PATH. `outputFd` becomes its standard output (-1: inherited,
// -2: /dev/null, as its standard error too), `extraFd` its descriptor 3 (-1: none); a named
// `errorFile` is made anew as its standard error.
pid_t Spawn(std::vector<std::string> arguments, const std::string& display,
            const std::vector<std::string>& extraEnvironment, int outputFd, int extraFd = -1,
            const std::string& errorFile = {}) {
  std::vector<std::string> environment = EnvironmentFor(display, extraEnvironment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd == -2) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  } else if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  }
  if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
  if (!errorFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int ExitStatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

// Waits for a child until the deadline; its exit status, or -1 when it still runs.
int WaitUntil(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return ExitStatusOf(status);
    if (done < 0) return -1;
    if (Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(milliseconds{10});
  }
}

void KillAndReap(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

int RemainingMilliseconds(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads from the descriptor until its end (or, with `lineOnly`, a line break) or the deadline;
// false at the deadline.
bool ReadAll(int fd, Clock::time_point deadline, std::string& text, bool lineOnly = false) {
  char buffer[65536];
  for (;;) {
    if (lineOnly && text.find('\n') != std::string::npos) return true;
    pollfd ready{fd, POLLIN, 0};
    const int waiting = poll(&ready, 1, RemainingMilliseconds(deadline));
    if (waiting <= 0) return false;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0) return false;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

// A binary PPM (P6) as import writes it; an empty picture otherwise.
Picture ParsePpm(const std::string& data) {
  std::size_t at = 0;
  auto skipSpace = [&] {
    while (at < data.size()) {
      if (data[at] == '#') {
        while (at < data.size() && data[at] != '\n') ++at;
      } else if (std::isspace(static_cast<unsigned char>(data[at]))) {
        ++at;
      } else {
        break;
      }
    }
  };
  auto number = [&] {
    skipSpace();
    int value = 0;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at]))) {
      value = value * 10 + (data[at++] - '0');
    }
    return value;
  };
  if (data.compare(0, 2, "P6") != 0) return {};
  at = 2;
  Picture picture;
  picture.width = number();
  picture.height = number();
  const int maximum = number();
  ++at;  // the one whitespace byte before the samples
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  // Samples are one byte up to 255, two bytes (most significant first) above.
  const std::size_t sampleBytes = maximum > 255 ? 2 : 1;
  if (maximum <= 0 || maximum > 65535 || data.size() < at + 3 * sampleBytes * count) return {};
  auto sample = [&](std::size_t index) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data() + at);
    const unsigned value =
        sampleBytes == 2 ? (bytes[2 * index] << 8) | bytes[2 * index + 1] : bytes[index];
    return static_cast<std::uint32_t>((value * 255 + static_cast<unsigned>(maximum) / 2) /
                                      static_cast<unsigned>(maximum));
  };
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    picture.pixels[i] = (sample(3 * i) << 16) | (sample(3 * i + 1) << 8) | sample(3 * i + 2);
  }
  return picture;
}

}  // namespace

bool HaveTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& display,
                   milliseconds timeout, const std::vector<std::string>& environment) {
  ToolResult result;
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return result;
  const pid_t pid = Spawn(arguments, display, environment, output[1]);
  close(output[1]);
  if (pid < 0) {
    close(output[0]);
    return result;
  }
  const Clock::time_point deadline = Clock::now() + timeout;
  const bool complete = ReadAll(output[0], deadline, result.output);
  close(output[0]);
  result.exitStatus = complete ? WaitUntil(pid, deadline) : -1;
  result.finished = result.exitStatus >= 0;
  if (!result.finished) KillAndReap(pid);
  return result;
}

ShortHome::ShortHome() {
  char pattern[] = "/tmp/tvd-XXXXXX";
  if (mkdtemp(pattern) != nullptr) dir_ = pattern;
}

ShortHome::~ShortHome() {
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

int StoredProblemNumber(const std::string& home) {
  const std::string dump = home + "/start.json";
  const ToolResult run = RunTool({scenario::TrainerExecutable(), "--headless", "--home", home,
                                  "--script", "/dev/null", "--dump", dump},
                                 "");
  if (!run.finished || run.exitStatus != 0) return -1;
  const scenario::JsonValue state = scenario::ReadState(dump);
  return state["currentProblem"].kind == scenario::JsonValue::Kind::Number
             ? state["currentProblem"].Int()
             : -1;
}

VirtualDisplay::VirtualDisplay(const char* size) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return;
  // The server writes the display number it found free on descriptor 3.
  server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", std::string(size) + "x24",
                   "-nolisten", "tcp", "-noreset"},
                  "", {}, -2, channel[1]);
  close(channel[1]);
  std::string number;
  if (server_ > 0) ReadAll(channel[0], Clock::now() + kStartTimeout, number, true);
  close(channel[0]);
  while (!number.empty() && !std::isdigit(static_cast<unsigned char>(number.back()))) {
    number.pop_back();
  }
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  if (WaitUntil(server_, Clock::now() + milliseconds{5000}) < 0) KillAndReap(server_);
}

WindowedTrainer::WindowedTrainer(const VirtualDisplay& display,
                                 const std::vector<std::string>& options,
                                 const std::vector<std::string>& environment,
                                 const std::string& errorFile)
    : display_(display) {
  std::vector<std::string> arguments{scenario::TrainerExecutable()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  pid_ = Spawn(arguments, display.Name(), environment, -1, -1, errorFile);
}

WindowedTrainer::~WindowedTrainer() {
  if (Running()) KillAndReap(pid_);
}

std::string WindowedTrainer::WaitForWindow(milliseconds timeout) {
  const ToolResult found = RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                    std::to_string(pid_), "--name", "^Tanvorell( |$)"},
                                   display_.Name(), timeout);
  if (!found.finished || found.exitStatus != 0) return {};
  window_ = found.output.substr(0, found.output.find('\n'));
  RunTool({"xdotool", "windowfocus", "--sync", window_}, display_.Name());
  return window_;
}

WindowedTrainer::Geometry WindowedTrainer::WindowGeometry() {
  Geometry geometry;
  const ToolResult shown =
      RunTool({"xdotool", "getwindowgeometry", "--shell", window_}, display_.Name());
  if (!shown.finished || shown.exitStatus != 0) return geometry;
  // Lines of NAME=VALUE.
  std::istringstream lines(shown.output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (name == "X") geometry.x = value;
    if (name == "Y") geometry.y = value;
    if (name == "WIDTH") geometry.width = value;
    if (name == "HEIGHT") geometry.height = value;
  }
  return geometry;
}

void WindowedTrainer::Keys(const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::vector<std::string> arguments{"xdotool", "key", "--delay", "20"};
  arguments.insert(arguments.end(), names.begin(), names.end());
  RunTool(arguments, display_.Name());
}

void WindowedTrainer::Click(int x, int y) {
  RunTool({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y),
           "click", "1"},
          display_.Name());
}

void WindowedTrainer::RightClick(int x, int y) {
  RunTool({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y),
           "click", "3"},
          display_.Name());
}

Picture WindowedTrainer::Capture() {
  const ToolResult shot =
      RunTool({"import", "-window", window_, "-depth", "8", "ppm:-"}, display_.Name());
  if (!shot.finished || shot.exitStatus != 0) return {};
  return ParsePpm(shot.output);
}

int WindowedTrainer::WaitForExit(milliseconds timeout) {
  if (pid_ <= 0) return exitStatus_;
  exitStatus_ = WaitUntil(pid_, Clock::now() + timeout);
  if (exitStatus_ >= 0) pid_ = -1;
  return exitStatus_;
}

bool WindowedTrainer::Running() {
  if (pid_ <= 0) return false;
  return WaitForExit(milliseconds{0}) < 0;
}

int ScreenMismatch(const Picture& window, const Picture& screen, int scale) {
  if (screen.width * scale > window.width || screen.height * scale > window.height) return -1;
  int mismatches = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const std::uint32_t colour = screen.At(x, y);
      bool same = true;
      for (int dy = 0; dy < scale && same; ++dy) {
        for (int dx = 0; dx < scale && same; ++dx) {
          same = window.At(x * scale + dx, y * scale + dy) == colour;
        }
      }
      if (!same) ++mismatches;
    }
  }
  return mismatches;
}

}  // namespace tanvorell::desktop_test
