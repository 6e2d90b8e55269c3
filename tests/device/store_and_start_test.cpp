// The trainer's executable with a store and a running-copy lock that are not what they should
// be: a FIFO in the store's place does not hold the start, what killed runs left is cleared,
// and a device that cannot start, or a second copy, says why in one line. A store that is not
// written, or a lock that cannot be used, ends the run with status 3.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace {

using tanvorell::support::CommandRun;
using tanvorell::support::LineCount;
using tanvorell::support::ReadFile;
using tanvorell::support::TemporaryFolder;
using tanvorell::support::WriteFile;
namespace fs = std::filesystem;

class StoreAndStart : public testing::Test {
 protected:
  void SetUp() override {
    // Building these tests builds the trainer too.
    ASSERT_TRUE(fs::exists(Trainer())) << Trainer() << " is not built";
    fs::create_directory(Home());
  }
  static std::string Trainer() { return tanvorell::support::TrainerExecutable(); }
  std::string Home(const std::string& name = "") const {
    return folder_.Path("home") + (name.empty() ? "" : "/" + name);
  }

  // A headless run without a script, with its dump; `timeout` is only a safety net against a
  // run that hangs. Without a home, the environment's folders are used, set first.
  CommandRun Start(const std::string& home, const std::string& environment = "") {
    const std::string where = home.empty() ? "" : " --home '" + home + "'";
    const std::string command = "timeout 60 env " + environment + " '" + Trainer() +
                                "' --headless" + where + " --dump '" + folder_.Path("state.json") +
                                "' < /dev/null";
    return tanvorell::support::RunCommand(command, folder_.Path("err.txt"));
  }
  std::string CurrentProblem() const {
    const std::string state = ReadFile(folder_.Path("state.json"));
    const std::size_t at = state.find("\"currentProblem\":");
    return at == std::string::npos ? "" : state.substr(at + 17, state.find(',', at) - at - 17);
  }

  TemporaryFolder folder_;
};

TEST_F(StoreAndStart, FifoInTheStoresPlace_StartsWithoutStoredValueAndStaysAFifo) {
  ASSERT_EQ(mkfifo(Home("registry").c_str(), 0600), 0);
  const CommandRun run = Start(Home());
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_NE(run.errors.find("not a regular file"), std::string::npos) << run.errors;
  EXPECT_EQ(CurrentProblem(), "1");
  EXPECT_TRUE(fs::is_fifo(Home("registry")));
}

TEST_F(StoreAndStart, CorruptStore_KeptAsideAndTheNumberStoredAfresh) {
  WriteFile(Home("registry"), "tanvorell-store 1\nsomething else\n");
  const CommandRun run = Start(Home());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_EQ(ReadFile(Home("registry.corrupt")), "tanvorell-store 1\nsomething else\n");
  EXPECT_NE(ReadFile(Home("registry")).find("CurrentProblemNo"), std::string::npos);
}

TEST_F(StoreAndStart, TemporaryFilesOfKilledRuns_RemovedAtTheNextStart) {
  for (const char* name : {".registry.Ab12Cd", ".registry.xyzXYZ"})
    WriteFile(Home(name), "half a store");
  const CommandRun run = Start(Home());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  for (const auto& entry : fs::directory_iterator(Home()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".registry.")) << entry.path();
}

// A lock that cannot be had ends the run before it starts: one line that says why, status 3,
// nothing stored and no dump of a state the run never had.
TEST_F(StoreAndStart, DeviceThatCannotStart_SaysWhyInOneLine) {
  struct Case {
    const char* name;
    void (*make)(const std::string& home);
    const char* reason;
    bool asRoot;  // needs to give a file to another user
  };
  const Case cases[] = {
      {"run is a file", [](const std::string& home) { WriteFile(home + "/run", "x"); },
       "Not a directory", false},
      {"the lock is a link",
       [](const std::string& home) {
         fs::create_directory(home + "/run");
         fs::permissions(home + "/run", fs::perms::owner_all, fs::perm_options::replace);
         fs::create_symlink(home + "/elsewhere", home + "/run/TANVORELL.lock");
       },
       "it is a symbolic link", false},
      {"run is a link to a folder",
       [](const std::string& home) {
         fs::create_directory(home + "/elsewhere");
         fs::create_symlink(home + "/elsewhere", home + "/run");
       },
       "it is a symbolic link", false},
      {"run is another user's",
       [](const std::string& home) {
         fs::create_directory(home + "/run");
         if (chown((home + "/run").c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
       },
       "not this user's own folder", true},
  };
  for (const Case& c : cases) {
    if (c.asRoot && geteuid() != 0) continue;
    fs::remove_all(Home());
    fs::create_directory(Home());
    c.make(Home());
    fs::remove(folder_.Path("state.json"));
    const CommandRun run = Start(Home());
    EXPECT_EQ(run.status, 3) << c.name << ": " << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find("does not start"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(Home("registry"))) << c.name;
    EXPECT_FALSE(fs::exists(folder_.Path("state.json"))) << c.name;
  }

  // A folder another user planted in the runtime folder, where the lock would go.
  if (geteuid() != 0) return;
  const std::string runtime = folder_.Path("runtime");
  fs::create_directories(runtime + "/tanvorell");
  ASSERT_EQ(chown((runtime + "/tanvorell").c_str(), 65534, 65534), 0);
  fs::remove(folder_.Path("state.json"));
  const CommandRun run = Start(
      "", "XDG_RUNTIME_DIR='" + runtime + "' XDG_CONFIG_HOME='" + folder_.Path("config") + "'");
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_NE(run.errors.find("not this user's own folder"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(folder_.Path("config/tanvorell/registry")));
  EXPECT_FALSE(fs::exists(folder_.Path("state.json")));
}

}  // namespace
