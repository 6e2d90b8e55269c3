// The script streams: a program drives the trainer through a pipe (standard input or a FIFO)
// line by line and reads a dump after each line before it writes the next; a second copy
// started meanwhile finds it running; a bad line ends the run right there, storing nothing.
// Reads block on the trainer's output; the poll bound is only a safety net against a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace {

using tanvorell::support::LineCount;
using tanvorell::support::ReadFile;
using tanvorell::support::TemporaryFolder;
using tanvorell::support::WriteFile;
namespace fs = std::filesystem;

constexpr int kSafetyNetMs = 60000;

std::string Trainer() {
  return tanvorell::support::TrainerExecutable();
}

// The trainer as a child: its script written through `input` (standard input, or a FIFO given
// as --script FILE), its dumps read from its standard output, its errors in a file.
class DrivenTrainer {
 public:
  DrivenTrainer(const std::string& home, const std::string& script, const std::string& errors) {
    int toTrainer[2], fromTrainer[2];
    if (pipe(toTrainer) != 0 || pipe(fromTrainer) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      dup2(toTrainer[0], STDIN_FILENO);
      dup2(fromTrainer[1], STDOUT_FILENO);
      const int error = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(error, STDERR_FILENO);
      close(toTrainer[1]);
      close(fromTrainer[0]);
      const std::string trainer = Trainer();
      execl(trainer.c_str(), trainer.c_str(), "--headless", "--home", home.c_str(), "--script",
            script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toTrainer[0]);
    close(fromTrainer[1]);
    output_ = fromTrainer[0];
    if (script == "-") {
      input_ = toTrainer[1];
    } else {
      close(toTrainer[1]);
      input_ = open(script.c_str(), O_WRONLY | O_CLOEXEC);  // waits for the trainer to open it
    }
  }
  ~DrivenTrainer() {
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    return write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // The next line the trainer writes to its standard output; empty when it ended first.
  std::string ReadLine() {
    for (;;) {
      const std::size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, kSafetyNetMs) <= 0) {
        ADD_FAILURE() << "the trainer wrote nothing for a minute";
        return "";
      }
      char chunk[65536];
      const ssize_t count = read(output_, chunk, sizeof chunk);
      if (count <= 0) return "";
      pending_.append(chunk, static_cast<std::size_t>(count));
    }
  }

  // The state after the line: the line, then a dump to standard output, which is read whole.
  std::string StateAfter(const std::string& line) {
    if (!Send(line) || !Send("dump /dev/stdout")) return "";
    return ReadLine();
  }

  int Finish() {
    close(input_);
    input_ = -1;
    int status = 0;
    waitpid(child_, &status, 0);
    ended_ = true;
    return tanvorell::support::ExitStatusOf(status);
  }

 private:
  pid_t child_ = -1;
  int input_ = -1, output_ = -1;
  bool ended_ = false;
  std::string pending_;
};

std::string Cursor(const std::string& state) {
  const std::size_t at = state.find("\"cursor\":");
  return at == std::string::npos ? "" : state.substr(at + 9, state.find(']', at) - at - 8);
}

class ScriptStream : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Building these tests builds the trainer too.
    ASSERT_TRUE(fs::exists(Trainer())) << Trainer() << " is not built";
    signal(SIGPIPE, SIG_IGN);
    script_ = "-";
    if (GetParam()) {
      script_ = folder_.Path("script.fifo");
      ASSERT_EQ(mkfifo(script_.c_str(), 0600), 0);
    }
  }
  std::string Home() const { return folder_.Path("home"); }
  std::string Errors() const { return folder_.Path("err.txt"); }

  TemporaryFolder folder_;
  std::string script_;
};

TEST_P(ScriptStream, DrivenLineByLine_ADumpAfterEachLine) {
  DrivenTrainer trainer(Home(), script_, Errors());
  EXPECT_EQ(Cursor(trainer.StateAfter("key 40")), "[1,2]");
  EXPECT_EQ(Cursor(trainer.StateAfter("key 40")), "[1,3]");
  EXPECT_EQ(Cursor(trainer.StateAfter("key 39")), "[2,3]");

  // The copy that waits for its next line holds the lock and answers a second copy.
  const std::string second = "'" + Trainer() + "' --headless --home '" + Home() + "' 2> '" +
                             folder_.Path("second.txt") + "' < /dev/null";
  const int wait = std::system(second.c_str());
  EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0);
  const std::string said = ReadFile(folder_.Path("second.txt"));
  EXPECT_EQ(LineCount(said), 1) << said;
  EXPECT_NE(said.find("brought it to the front"), std::string::npos) << said;

  EXPECT_EQ(Cursor(trainer.StateAfter("key 38")), "[2,2]");
  EXPECT_EQ(trainer.Finish(), 0) << ReadFile(Errors());
  EXPECT_NE(ReadFile(Home() + "/registry").find("CurrentProblemNo"), std::string::npos);
}

// The lines before a bad line have run; the run ends at it with status 2, one line naming it,
// and nothing stored.
TEST_P(ScriptStream, BadLine_EndsTheRunThereAndStoresNothing) {
  DrivenTrainer trainer(Home(), script_, Errors());
  EXPECT_EQ(Cursor(trainer.StateAfter("key 40")), "[1,2]");
  trainer.Send("key 40 40");
  EXPECT_EQ(trainer.ReadLine(), "");  // it ends without reading on
  EXPECT_EQ(trainer.Finish(), 2);
  const std::string said = ReadFile(Errors());
  EXPECT_EQ(LineCount(said), 1) << said;
  EXPECT_NE(said.find("line 3: key takes one number"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(Home() + "/registry"));
}

INSTANTIATE_TEST_SUITE_P(FromStandardInputAndFromAFifo, ScriptStream, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Fifo") : std::string("StandardInput");
                         });

// One limit for a line's length, whether the script is a file or standard input.
TEST(ScriptLines, TooLongLine_TheSameLimitForFileAndStandardInput) {
  ASSERT_TRUE(fs::exists(Trainer())) << Trainer() << " is not built";
  TemporaryFolder folder;
  const std::string longLine = "type " + std::string(20000, 'x') + "\n";
  WriteFile(folder.Path("long.txt"), "key 40\n" + longLine);
  const std::string home = " --headless --home '" + folder.Path("home") + "'";
  const std::string runs[] = {
      "'" + Trainer() + "'" + home + " --script '" + folder.Path("long.txt") + "' < /dev/null",
      "'" + Trainer() + "'" + home + " --script - < '" + folder.Path("long.txt") + "'",
      "'" + Trainer() + "'" + home + " --script /dev/zero < /dev/null",
  };
  for (const std::string& run : runs) {
    const int wait = std::system((run + " 2> '" + folder.Path("err.txt") + "'").c_str());
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 2) << run;
    const std::string said = ReadFile(folder.Path("err.txt"));
    EXPECT_EQ(LineCount(said), 1) << said;
    EXPECT_NE(said.find("the line is too long"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(folder.Path("home/registry"))) << run;
  }
}

}  // namespace
