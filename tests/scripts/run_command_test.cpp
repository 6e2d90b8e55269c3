// The run command (scripts/run.sh) started from a folder of the user's: the trainer it starts
// reads and writes relative paths in that folder, not in the repository.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scenario_runner.h"

namespace {

using tanvorell::scenario::JsonValue;
using tanvorell::scenario::ReadState;
using tanvorell::scenario::TrainerHome;

// A path in single quotes for the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

TEST(RunCommand, RelativePathsMeanTheCallersFolder) {
  const TrainerHome folder;
  {
    std::ofstream script(folder.Path("moves.txt"));
    script << "key 39\nkey 40\n";
  }
  // The build is this test's own, up to date: run.sh finds nothing to install or build.
  const std::string command = "cd " + Quoted(folder.Dir()) +
                              " && BUILD_DIR=" + Quoted(TANVORELL_BINARY_DIR) + " " +
                              Quoted(std::string(TANVORELL_SOURCE_DIR) + "/scripts/run.sh") +
                              " --headless --home home --script moves.txt --screenshot shot.png"
                              " --dump state.json >run.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << tanvorell::scenario::ReadFile(folder.Path("run.log"));

  EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path("shot.png")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("home")));
  const JsonValue state = ReadState(folder.Path("state.json"));
  ASSERT_EQ(state["cursor"].kind, JsonValue::Kind::Array) << "no state in the caller's folder";
  // The script was read: right and down took the cursor from where a start without input has it.
  const TrainerHome reference;
  const JsonValue start = tanvorell::scenario::RunTrainer(reference, "").state;
  EXPECT_EQ(state["cursor"][0].Int(), start["cursor"][0].Int() + 1);
  EXPECT_EQ(state["cursor"][1].Int(), start["cursor"][1].Int() + 1);
  EXPECT_FALSE(std::filesystem::exists(std::string(TANVORELL_SOURCE_DIR) + "/shot.png"));
  EXPECT_FALSE(std::filesystem::exists(std::string(TANVORELL_SOURCE_DIR) + "/state.json"));
}

}  // namespace
