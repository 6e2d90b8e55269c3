// SIGTERM, SIGINT and SIGHUP end a run as its close does, headless or in the window, also while
// it waits on a FIFO script: the trainer's own shutdown stores the number, every output is
// finished and nothing temporary is left, and the status is 128 + the signal's number.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/driven_trainer.h"
#include "tests/support/file_contents.h"
#include "tests/support/folder_entries.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace {

using tanvorell::support::DrivenTrainer;
using tanvorell::support::FolderEntries;
using tanvorell::support::ReadFile;
using tanvorell::support::TemporaryFolder;
namespace fs = std::filesystem;

// The window without a display: SDL's offscreen driver, named, and no sound output.
const std::vector<std::string> kOffscreen = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

std::string CurrentProblem(const std::string& state) {
  const std::size_t at = state.find("\"currentProblem\":");
  return at == std::string::npos ? "" : state.substr(at + 17, state.find(',', at) - at - 17);
}

class Signals : public testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  void SetUp() override {
    // Building these tests builds the trainer too.
    ASSERT_TRUE(fs::exists(tanvorell::support::TrainerExecutable())) << "the trainer is not built";
    fs::create_directory(Out());
    ASSERT_EQ(mkfifo(folder_.Path("script.fifo").c_str(), 0600), 0);
  }
  std::string Out(const std::string& name = "") const {
    return folder_.Path("out") + (name.empty() ? "" : "/" + name);
  }
  std::string Home() const { return folder_.Path("home"); }

  TemporaryFolder folder_;
};

// The run waits for its next script line when the signal comes.
TEST_P(Signals, WhileWaitingForTheScript_TheRunEndsAsItsCloseDoes) {
  const auto [signal, window] = GetParam();
  if (window && !fs::exists(std::string(TANVORELL_BINARY_DIR) + "/libtanvorell-desktop.so"))
    GTEST_SKIP() << "the desktop window is not built";
  DrivenTrainer trainer(
      Home(), folder_.Path("script.fifo"), folder_.Path("err.txt"),
      {"--dump", Out("state.json"), "--screenshot", Out("screen.png"), "--log", Out("log.txt")},
      kOffscreen, !window);
  EXPECT_EQ(CurrentProblem(trainer.StateAfter("command 40005")), "2");
  trainer.Signal(signal);
  EXPECT_EQ(trainer.Wait(), 128 + signal) << ReadFile(folder_.Path("err.txt"));
  EXPECT_EQ(ReadFile(folder_.Path("err.txt")), "");
  EXPECT_NE(ReadFile(Home() + "/registry").find("CurrentProblemNo\t4\t02000000"),
            std::string::npos);
  EXPECT_NE(ReadFile(Out("log.txt")).find("store CurrentProblemNo 2\n"), std::string::npos);
  EXPECT_EQ(CurrentProblem(ReadFile(Out("state.json"))), "2");
  EXPECT_EQ(FolderEntries(Out()),
            (std::vector<std::string>{"log.txt", "screen.png", "state.json"}));
}

INSTANTIATE_TEST_SUITE_P(EachSignalHeadlessAndInTheWindow, Signals,
                         testing::Combine(testing::Values(SIGTERM, SIGINT, SIGHUP),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           const int signal = std::get<0>(info.param);
                           const std::string name = signal == SIGTERM  ? "Term"
                                                    : signal == SIGINT ? "Int"
                                                                       : "Hup";
                           return name + (std::get<1>(info.param) ? "Window" : "Headless");
                         });

// Signals that come while dumps and screenshots are being written: each output in progress is
// finished, the rest of the script does not run, and no temporary file is left.
TEST(SignalsDuringOutputs, EveryOutputFinishedAndNothingLeftBehind) {
  ASSERT_TRUE(fs::exists(tanvorell::support::TrainerExecutable())) << "the trainer is not built";
  for (int round = 0; round < 12; ++round) {
    const int signal = round % 3 == 0 ? SIGTERM : round % 3 == 1 ? SIGINT : SIGHUP;
    TemporaryFolder folder;
    fs::create_directory(folder.Path("out"));
    ASSERT_EQ(mkfifo(folder.Path("script.fifo").c_str(), 0600), 0);
    DrivenTrainer trainer(folder.Path("home"), folder.Path("script.fifo"), folder.Path("err.txt"),
                          {"--log", folder.Path("out/log.txt")});
    EXPECT_EQ(CurrentProblem(trainer.StateAfter("command 40005")), "2");
    for (int line = 0; line < 100; ++line) {
      trainer.Send("screenshot " + folder.Path("out/shot.png"));
      trainer.Send("dump " + folder.Path("out/state.json"));
    }
    trainer.Signal(signal);
    EXPECT_EQ(trainer.Wait(), 128 + signal) << ReadFile(folder.Path("err.txt"));
    for (const std::string& name : FolderEntries(folder.Path("out")))
      EXPECT_NE(name[0], '.') << "left behind: " << name;
    EXPECT_NE(ReadFile(folder.Path("home/registry")).find("CurrentProblemNo"), std::string::npos);
    EXPECT_NE(ReadFile(folder.Path("out/log.txt")).find("store CurrentProblemNo 2\n"),
              std::string::npos);
  }
}

}  // namespace
