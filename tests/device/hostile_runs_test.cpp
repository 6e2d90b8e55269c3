// Runs a hostile or careless user would try, second round: paths longer than the device takes,
// a store that cannot be written, a running copy that cannot be reached, outputs with long
// names, FIFOs nobody reads and names full of control bytes. Each ends in one line that says
// what was not done, with the status the README names for it, and nothing written to a place
// the run did not mean.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/folder_entries.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace {

using tanvorell::support::CommandRun;
using tanvorell::support::FolderEntries;
using tanvorell::support::LineCount;
using tanvorell::support::ReadFile;
using tanvorell::support::TemporaryFolder;
using tanvorell::support::WriteFile;
namespace fs = std::filesystem;

constexpr int kBadUse = 2;
constexpr int kGuardOrStoreFailed = 3;
constexpr uid_t kOrdinaryUser = 65534;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A path under `base` of about `length` bytes, in parts a folder name may be.
std::string LongPath(const std::string& base, std::size_t length) {
  std::string path = base;
  for (char part = 'a'; path.size() + 1 < length; ++part)
    path += "/" + std::string(std::min<std::size_t>(200, length - path.size() - 1), part);
  return path;
}

class HostileRuns : public testing::Test {
 protected:
  void SetUp() override {
    // Building these tests builds the trainer too.
    ASSERT_TRUE(fs::exists(Trainer())) << Trainer() << " is not built";
    fs::create_directory(Out());
  }
  static std::string Trainer() { return tanvorell::support::TrainerExecutable(); }
  std::string Out(const std::string& name = "") const {
    return folder_.Path("out") + (name.empty() ? "" : "/" + name);
  }

  // A headless run without a script: the environment first, then the trainer's arguments.
  CommandRun Run(const std::string& environment, const std::string& arguments) {
    const std::string command = "timeout 60 env " + environment + " " + Quoted(Trainer()) +
                                " --headless " + arguments + " < /dev/null";
    return tanvorell::support::RunCommand(command, folder_.Path("err.txt"));
  }
  // The three outputs of a run into Out().
  std::string Outputs() const {
    return " --dump " + Quoted(Out("state.json")) + " --screenshot " + Quoted(Out("screen.png")) +
           " --log " + Quoted(Out("log.txt"));
  }

  TemporaryFolder folder_;
};

// The device's folders take any path the system does; one longer than the device can use is
// refused before anything runs, and nothing is made at a shorter path cut from it.
TEST_F(HostileRuns, PathsTooLongForTheDevice_RefusedBeforeAnythingRuns) {
  // Two homes that share their first 600 bytes keep stores and locks of their own.
  const std::string shared = LongPath(folder_.Path("long"), 600);
  fs::create_directories(shared);
  for (const char* last : {"/one", "/two"}) {
    const std::string home = shared + last;
    const CommandRun run = Run("", "--home " + Quoted(home));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(fs::exists(home + "/registry")) << last;
    EXPECT_TRUE(fs::is_directory(home + "/run")) << last;
  }
  EXPECT_EQ(FolderEntries(shared), (std::vector<std::string>{"one", "two"}));

  const std::string tooLong = LongPath(folder_.Path("toolong"), 4090);
  const std::string config = folder_.Path("config"), runtime = folder_.Path("runtime");
  struct Case {
    const char* name;
    std::string environment;
    std::string arguments;
  };
  const Case cases[] = {
      {"--home", "", "--home " + Quoted(tooLong)},
      {"XDG_CONFIG_HOME", "XDG_CONFIG_HOME=" + Quoted(tooLong) + " XDG_RUNTIME_DIR=" + runtime, ""},
      {"XDG_RUNTIME_DIR",
       "XDG_CONFIG_HOME=" + Quoted(config) + " XDG_RUNTIME_DIR=" + Quoted(tooLong), ""},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run(c.environment, c.arguments + Outputs());
    EXPECT_EQ(run.status, kBadUse) << c.name << ": " << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.name), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder_.Path("toolong"))) << c.name;
    EXPECT_FALSE(fs::exists(config) || fs::exists(runtime)) << c.name;
    EXPECT_TRUE(FolderEntries(Out()).empty()) << c.name;
  }
}

// The store cannot be written: one line that says so, status 3; the run itself had its state,
// so its dump is written.
TEST_F(HostileRuns, StoreThatCannotBeWritten_OneLineAndStatus3) {
  const std::string home = folder_.Path("home"), config = folder_.Path("config");
  const std::string runtime = " XDG_RUNTIME_DIR=" + Quoted(folder_.Path("runtime"));
  struct Case {
    const char* name;
    std::string environment;
    std::string arguments;
    const char* reason;
    void (*make)(const std::string& home, const std::string& config);
  };
  const Case cases[] = {
      // A store of other programs' keys, larger than the limit lets a file be.
      {"a file size limit", "", "--home " + Quoted(home), "File too large",
       [](const std::string& home, const std::string&) {
         std::string text = "tanvorell-store 1\n";
         for (int k = 0; k < 100; ++k) text += "K\tSoftware\\Other " + std::to_string(k) + "\n";
         fs::create_directory(home);
         WriteFile(home + "/registry", text);
       }},
      {"HOME not set", "-u HOME -u XDG_CONFIG_HOME" + runtime, "", "HOME",
       [](const std::string&, const std::string&) {}},
      {"HOME relative", "-u XDG_CONFIG_HOME HOME=relative/home" + runtime, "", "HOME",
       [](const std::string&, const std::string&) {}},
      {"HOME a file", "-u XDG_CONFIG_HOME HOME=" + Quoted(config) + runtime, "", "Not a directory",
       [](const std::string&, const std::string& config) { WriteFile(config, "x"); }},
      {"XDG_CONFIG_HOME a file", "XDG_CONFIG_HOME=" + Quoted(config) + runtime, "",
       "Not a directory",
       [](const std::string&, const std::string& config) { WriteFile(config, "x"); }},
      {"a dangling link", "", "--home " + Quoted(home), "No such file or directory",
       [](const std::string& home, const std::string&) {
         fs::create_directory(home);
         fs::create_symlink(home + "/gone/registry", home + "/registry");
       }},
  };
  for (const Case& c : cases) {
    fs::remove_all(home);
    fs::remove_all(config);
    fs::remove_all(folder_.Path("runtime"));
    fs::remove(Out("state.json"));
    fs::create_directory(folder_.Path("runtime"));
    c.make(home, config);
    // Under the file size limit the dump could not be written either: it goes nowhere.
    const bool limited = c.name == std::string("a file size limit");
    const std::string command =
        "cd " + Quoted(folder_.Path()) + " && " + (limited ? "ulimit -f 1 && " : "") + "exec env " +
        c.environment + " " + Quoted(Trainer()) + " --headless " + c.arguments + " --dump " +
        (limited ? std::string("/dev/null") : Quoted(Out("state.json"))) + " < /dev/null";
    const CommandRun run = tanvorell::support::RunCommand("timeout 60 sh -c " + Quoted(command),
                                                          folder_.Path("err.txt"));
    EXPECT_EQ(run.status, kGuardOrStoreFailed) << c.name << ": " << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find("store"), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_TRUE(limited || fs::exists(Out("state.json"))) << c.name;
  }
  EXPECT_FALSE(fs::exists(folder_.Path("relative")));
}

// A home that its user cannot write to: with the lock's folder in it the store cannot be written
// (status 3, the dump written), without it the lock cannot be had (status 3, nothing written).
// The superuser writes anywhere: the trainer then runs as an ordinary user.
TEST_F(HostileRuns, ReadOnlyHome_TheStoreOrTheLockFailsWithStatus3) {
  const std::string home = folder_.Path("home");
  const bool root = geteuid() == 0;
  const std::string asUser = root ? "setpriv --reuid=" + std::to_string(kOrdinaryUser) +
                                        " --regid=" + std::to_string(kOrdinaryUser) +
                                        " --clear-groups "
                                  : "";
  if (root) {
    chmod(folder_.Path().c_str(), 0755);
    ASSERT_EQ(chown(Out().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
  }
  for (const bool lockFolderThere : {true, false}) {
    fs::remove_all(home);
    fs::create_directory(home);
    if (lockFolderThere) fs::create_directory(home + "/run");
    if (root) {
      ASSERT_EQ(chown(home.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
      if (lockFolderThere) {
        ASSERT_EQ(chown((home + "/run").c_str(), kOrdinaryUser, kOrdinaryUser), 0);
      }
    }
    chmod(home.c_str(), 0500);
    fs::remove(Out("state.json"));
    const std::string command = "timeout 60 " + asUser + Quoted(Trainer()) + " --headless --home " +
                                Quoted(home) + " --dump " + Quoted(Out("state.json")) +
                                " < /dev/null";
    const CommandRun run = tanvorell::support::RunCommand(command, folder_.Path("err.txt"));
    chmod(home.c_str(), 0700);
    if (run.status == 126 || run.status == 127) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(run.status, kGuardOrStoreFailed) << lockFolderThere << ": " << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find("Permission denied"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(lockFolderThere ? "store" : "running-copy lock"), std::string::npos)
        << run.errors;
    EXPECT_EQ(fs::exists(Out("state.json")), lockFolderThere);
    EXPECT_FALSE(fs::exists(home + "/registry"));
  }
}

// A copy holds the lock but cannot be reached: no socket, a file in its place, a backlog that
// a silent client keeps full, another user's socket. The second copy says so in one line,
// ends with status 3 and writes nothing.
TEST_F(HostileRuns, RunningCopyThatCannotBeReached_OneLineAndStatus3) {
  const std::string home = folder_.Path("home");
  const std::string run = home + "/run";
  const std::string socketPath = run + "/TANVORELL.sock";
  struct Case {
    const char* name;
    int kind;  // 0 nothing, 1 a file, 2 a full backlog, 3 another user's socket
  };
  const Case cases[] = {
      {"no socket", 0}, {"a file", 1}, {"a full backlog", 2}, {"another user's", 3}};
  for (const Case& c : cases) {
    if (c.kind == 3 && geteuid() != 0) continue;
    fs::remove_all(home);
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
    const int lock = open((run + "/TANVORELL.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    std::vector<int> held;
    pid_t listener = -1;
    if (c.kind == 1) WriteFile(socketPath, "not a socket");
    if (c.kind == 2) {
      const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      ASSERT_EQ(listen(server, 0), 0);
      held.push_back(server);
      // A silent client that never says anything fills what the backlog takes.
      for (int i = 0; i < 8; ++i) {
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
          close(client);
          break;
        }
        held.push_back(client);
      }
    }
    if (c.kind == 3) {
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      listener = fork();
      if (listener == 0) {
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(1);
        // The credentials a peer sees are the listener's when it starts to listen.
        if (setresgid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0 ||
            setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0 || listen(server, 4) != 0)
          _exit(1);
        if (write(ready[1], "r", 1) != 1) _exit(1);
        for (;;) {
          const int connection = accept(server, nullptr, nullptr);
          if (connection >= 0) close(connection);
        }
      }
      char byte = 0;
      close(ready[1]);
      ASSERT_EQ(read(ready[0], &byte, 1), 1);
      close(ready[0]);
    }
    const CommandRun second = Run("", "--home " + Quoted(home) + Outputs());
    EXPECT_EQ(second.status, kGuardOrStoreFailed) << c.name << ": " << second.errors;
    EXPECT_EQ(LineCount(second.errors), 1) << c.name << ": " << second.errors;
    EXPECT_NE(second.errors.find("cannot be reached"), std::string::npos) << second.errors;
    EXPECT_TRUE(FolderEntries(Out()).empty()) << c.name;
    EXPECT_FALSE(fs::exists(home + "/registry")) << c.name;
    if (listener > 0) {
      kill(listener, SIGKILL);
      waitpid(listener, nullptr, 0);
    }
    for (int descriptor : held) close(descriptor);
    close(lock);
  }
}

// Outputs: the longest names a folder takes are written; a longer one, a FIFO nobody reads and
// another user's link in a shared folder are refused with one line and status 2, the log's
// before the run, the dump's at its end, after the store was written.
TEST_F(HostileRuns, OutputsWithHostileNames_WrittenOrRefusedInOneLine) {
  const std::string home = " --home " + Quoted(folder_.Path("home"));
  const std::string longest = Out(std::string(255, 'd'));
  CommandRun run =
      Run("", home + " --dump " + Quoted(longest) + " --log " + Quoted(Out(std::string(250, 'l'))));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(ReadFile(longest).starts_with("{\"viewWidth\":"));
  EXPECT_EQ(FolderEntries(Out()).size(), 2u);
  fs::remove_all(Out());
  fs::create_directory(Out());

  ASSERT_EQ(mkfifo(Out("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string arguments;
    const char* reason;
    bool stored;
  };
  std::vector<Case> cases = {
      {"a name too long", " --dump " + Quoted(Out(std::string(256, 'd'))), "File name too long",
       false},
      {"--log into a FIFO nobody reads", " --log " + Quoted(Out("fifo")), "no reader", false},
      {"--dump into a FIFO nobody reads", " --dump " + Quoted(Out("fifo")), "no reader", true},
  };
  if (geteuid() == 0) {
    fs::create_directory(folder_.Path("shared"));
    chmod(folder_.Path("shared").c_str(), 01777);
    WriteFile(folder_.Path("victim"), "precious");
    fs::create_symlink(folder_.Path("victim"), folder_.Path("shared/state.json"));
    ASSERT_EQ(lchown(folder_.Path("shared/state.json").c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    cases.push_back({"another user's link in a shared folder",
                     " --dump " + Quoted(folder_.Path("shared/state.json")), "another user's link",
                     false});
  }
  for (const Case& c : cases) {
    fs::remove_all(folder_.Path("home"));
    run = Run("", home + c.arguments);
    EXPECT_EQ(run.status, kBadUse) << c.name << ": " << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_EQ(fs::exists(folder_.Path("home/registry")), c.stored) << c.name;
    EXPECT_EQ(FolderEntries(Out()), std::vector<std::string>{"fifo"}) << c.name;
  }
  if (geteuid() == 0) {
    EXPECT_EQ(ReadFile(folder_.Path("victim")), "precious");
  }
}

// Control bytes in a name reach the terminal escaped, and the message stays one line.
TEST_F(HostileRuns, ControlBytesInNames_EscapedInOneLine) {
  const std::string home = " --home " + Quoted(folder_.Path("home"));
  const std::string name = "a\x1b[31mred\nline", shown = "a\\x1B[31mred\\nline";
  // A script's line ends at a line break: its name has a bell instead.
  const std::string lineName = "a\x1b[31mred\abell", lineShown = "a\\x1B[31mred\\x07bell";
  WriteFile(folder_.Path("script.txt"), "dump " + Out(lineName + "/state.json") + "\n");
  struct Case {
    std::string arguments;
    const std::string& shown;
  };
  const Case cases[] = {
      {" --script " + Quoted(folder_.Path(name)), shown},
      {" --dump " + Quoted(Out(name + "/state.json")), shown},
      {" --script " + Quoted(folder_.Path("script.txt")), lineShown},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run("", home + c.arguments);
    EXPECT_EQ(run.status, kBadUse) << c.arguments << ": " << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find(c.shown), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
  }
}

}  // namespace
