// The device as the trainer's executable runs it: exit statuses and messages for bad options
// and malformed script lines (nothing stored), the run's end, and input from standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace {

using tanvorell::support::LineCount;
using tanvorell::support::ReadFile;
using tanvorell::support::RunCommand;
using tanvorell::support::TemporaryFolder;
using tanvorell::support::TrainerExecutable;
using tanvorell::support::WriteFile;

struct RunResult {
  int status = -1;
  std::string errors;
  std::string output;
};

// Runs the trainer with the arguments (already quoted where needed) and optional input.
RunResult RunTrainer(const TemporaryFolder& folder, const std::string& arguments,
                     const std::string& input = "") {
  const std::string inputPath = folder.Path("input.txt");
  WriteFile(inputPath, input);
  const std::string command = "'" + TrainerExecutable() + "' " + arguments + " < '" + inputPath +
                              "' > '" + folder.Path("out.txt") + "'";
  const tanvorell::support::CommandRun ran = RunCommand(command, folder.Path("err.txt"));
  RunResult run;
  run.status = ran.status;
  run.errors = ran.errors;
  run.output = ReadFile(folder.Path("out.txt"));
  return run;
}

class DeviceRun : public testing::Test {
 protected:
  void SetUp() override {
    // Building these tests builds the trainer too.
    ASSERT_TRUE(std::filesystem::exists(TrainerExecutable()))
        << "the trainer executable is not built";
    home_ = folder_.Path("home");
  }
  std::string Home() const { return " --headless --home '" + home_ + "'"; }
  bool Stored() const { return std::filesystem::exists(home_ + "/registry"); }

  TemporaryFolder folder_;
  std::string home_;
};

// The lines before a malformed line run as they are read; the run ends at it, and neither the
// store nor the log is written.
TEST_F(DeviceRun, MalformedScriptLine_EndsTheRunThereAndStoresNothing) {
  WriteFile(folder_.Path("script.txt"), "key 40\n\n# a comment\nkey x\nkey 13\n");
  const RunResult run = RunTrainer(folder_, Home() + " --script '" + folder_.Path("script.txt") +
                                                "' --log '" + folder_.Path("log.txt") + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("line 4"), std::string::npos) << run.errors;
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_FALSE(Stored());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("log.txt")));
}

TEST_F(DeviceRun, MalformedLineOnStandardInput_StopsTheRunAndStoresNothing) {
  const RunResult run = RunTrainer(folder_, Home() + " --script -", "key 40\nsoftkey up\nkey 13\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_FALSE(Stored());
}

TEST_F(DeviceRun, BadOptions_OneLineNamingTheOption) {
  struct Case {
    std::string arguments;
    std::string named;
  };
  const Case cases[] = {
      {" --bogus", "--bogus"},
      {" --screen 1x1", "--screen"},
      {" --lang de", "--lang"},
      {" --script '" + folder_.Path("missing.txt") + "'", "missing.txt"},
      {" --dump '" + folder_.Path("no/such/folder.json") + "'", "--dump"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunTrainer(folder_, Home() + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
    EXPECT_FALSE(Stored()) << c.arguments;
  }
}

TEST_F(DeviceRun, Help_PrintsTheUsage) {
  const RunResult run = RunTrainer(folder_, "--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("--screenshot FILE"), std::string::npos);
}

TEST_F(DeviceRun, WithoutScript_TheRunEndsAtOnceAndWritesItsResults) {
  const RunResult run =
      RunTrainer(folder_, Home() + " --log '" + folder_.Path("log.txt") + "' --dump '" +
                              folder_.Path("state.json") + "' --screenshot '" +
                              folder_.Path("screen.png") + "'");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string log = ReadFile(folder_.Path("log.txt"));
  EXPECT_NE(log.find("store CurrentProblemNo 1\n"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(folder_.Path("state.json")).front(), '{');
  EXPECT_EQ(ReadFile(folder_.Path("screen.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(Stored());
}

TEST_F(DeviceRun, ScriptEndingInsideDialogAndBox_StillEndsNormally) {
  for (const char* script : {"command 40006\ntype 4\n", "command 40008\n"}) {
    std::filesystem::remove_all(home_);
    WriteFile(folder_.Path("script.txt"), script);
    const RunResult run = RunTrainer(folder_, Home() + " --script '" + folder_.Path("script.txt") +
                                                  "' --log '" + folder_.Path("log.txt") + "'");
    EXPECT_EQ(run.status, 0) << script << run.errors;
    EXPECT_NE(ReadFile(folder_.Path("log.txt")).find("store CurrentProblemNo"), std::string::npos)
        << script;
  }
}

}  // namespace
