// The running-copy guard: the lock in a private folder, another copy seen through it, and the
// one request the running copy answers, only from its own user.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/system/backend.h"
#include "platform/system/running_copy.h"
#include "platform/system/system.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/windowing.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace devicetest {
namespace {

using namespace platform;
using tanvorell::support::LineCount;
using tanvorell::support::ReadFile;
using tanvorell::support::TemporaryFolder;
using tanvorell::support::WriteFile;

int broughtToFront = 0;
void CountRaise() {
  ++broughtToFront;
}

std::intptr_t PlainProc(Window* window, std::uint32_t message, std::uint32_t first,
                        std::uint32_t second) {
  return DefaultWindowProc(window, message, first, second);
}

Window* CreatePlainWindow() {
  WindowClass windowClass;
  windowClass.procedure = PlainProc;
  windowClass.className = u"TANVORELL";
  RegisterWindowClass(windowClass);
  return CreateTopWindow(u"TANVORELL", u"Tanvorell", kStyleVisible, kDefaultPosition,
                         kDefaultPosition, kDefaultPosition, kDefaultPosition, nullptr);
}

// A connection to the socket that stays open; -1 when it cannot connect.
int Connect(const std::string& socketPath) {
  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(connection);
    return -1;
  }
  return connection;
}

// Connects to the socket and sends the bytes; false when it cannot connect.
bool SendRequest(const std::string& socketPath, const std::string& bytes) {
  const int connection = Connect(socketPath);
  if (connection < 0) return false;
  const bool sent =
      send(connection, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  close(connection);
  return sent;
}

class RunningCopy : public testing::Test {
 protected:
  void SetUp() override {
    runFolder_ = home_.Path("run");
    SetRunningCopyFolder(runFolder_.c_str());
    ResetWindows();
    broughtToFront = 0;
    Backend backend = HeadlessBackend(nullptr);
    backend.bringToFront = CountRaise;
    UseBackend(backend);
  }
  void TearDown() override {
    ReleaseRunningCopyGuard();
    ResetWindows();
    SetRunningCopyFolder(nullptr);
    UseBackend(HeadlessBackend(nullptr));
  }

  TemporaryFolder home_;
  std::string runFolder_;
};

TEST_F(RunningCopy, TwoGuards_TheSecondSeesTheFirst) {
  Mutex* first = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LastError(), 0u);
  Mutex* second = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  CloseMutex(second);
  CloseMutex(first);
  Mutex* again = CreateNamedMutex(u"TANVORELL");
  EXPECT_EQ(LastError(), 0u);
  CloseMutex(again);
}

TEST_F(RunningCopy, Folder_IsMadePrivate) {
  ASSERT_EQ(mkdir(runFolder_.c_str(), 0755), 0);
  Mutex* mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(mutex, nullptr);
  struct stat info {};
  ASSERT_EQ(stat(runFolder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  struct stat lock {};
  ASSERT_EQ(stat((runFolder_ + "/TANVORELL.lock").c_str(), &lock), 0);
  EXPECT_EQ(lock.st_mode & 077, 0u);
  CloseMutex(mutex);
}

TEST_F(RunningCopy, Folder_OfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to give a folder away";
  ASSERT_EQ(mkdir(runFolder_.c_str(), 0700), 0);
  ASSERT_EQ(chown(runFolder_.c_str(), 65534, 65534), 0);
  EXPECT_EQ(CreateNamedMutex(u"TANVORELL"), nullptr);
}

TEST_F(RunningCopy, Requests_OnlyTheFrontRequestIsAnswered) {
  Mutex* mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(CreatePlainWindow(), nullptr);
  const std::string socketPath = runFolder_ + "/TANVORELL.sock";
  ASSERT_TRUE(SendRequest(socketPath, "hello\n"));
  ASSERT_TRUE(SendRequest(socketPath, "fron"));
  ASSERT_TRUE(SendRequest(socketPath, std::string(4096, 'x')));
  ServeRunningCopyRequests();
  EXPECT_EQ(broughtToFront, 0);
  ASSERT_TRUE(SendRequest(socketPath, "front\n"));
  ServeRunningCopyRequests();
  EXPECT_EQ(broughtToFront, 1);
  CloseMutex(mutex);
  EXPECT_FALSE(SendRequest(socketPath, "front\n"));  // the socket went with the lock
}

// Connections that have not said their request never hold the message loop: one that sends it
// in parts across calls is still served, a crowd of silent ones does not keep a request out,
// and a silent one is dropped after a bounded time (the bound here is only a safety net).
TEST_F(RunningCopy, Requests_WaitingConnectionsNeverHoldTheLoop) {
  Mutex* mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(CreatePlainWindow(), nullptr);
  const std::string socketPath = runFolder_ + "/TANVORELL.sock";
  const int silent = Connect(socketPath);
  const int split = Connect(socketPath);
  ASSERT_GE(silent, 0);
  ASSERT_GE(split, 0);
  ASSERT_EQ(send(split, "fro", 3, 0), 3);
  ServeRunningCopyRequests();
  EXPECT_EQ(broughtToFront, 0);
  ASSERT_EQ(send(split, "nt\n", 3, 0), 3);
  ServeRunningCopyRequests();
  EXPECT_EQ(broughtToFront, 1);

  bool dropped = false;
  for (int round = 0; round < 6000 && !dropped; ++round) {
    ServeRunningCopyRequests();
    pollfd closed{silent, POLLIN, 0};
    dropped = poll(&closed, 1, 10) == 1;  // the end of the connection reads as input
  }
  EXPECT_TRUE(dropped);
  // Accepted a few at a time, as the socket's queue of new connections is short.
  int crowd[20];
  for (int i = 0; i < 20; ++i) {
    crowd[i] = Connect(socketPath);
    if (i % 4 == 3) ServeRunningCopyRequests();
  }
  ASSERT_TRUE(SendRequest(socketPath, "front\n"));
  for (int call = 0; call < 10 && broughtToFront == 1; ++call) ServeRunningCopyRequests();
  EXPECT_EQ(broughtToFront, 2);
  for (int connection : crowd) close(connection);

  close(silent);
  close(split);
  CloseMutex(mutex);
}

TEST_F(RunningCopy, Requests_FromAnotherUserAreDropped) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to act as another user";
  Mutex* mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(CreatePlainWindow(), nullptr);
  const std::string socketPath = runFolder_ + "/TANVORELL.sock";
  // Opened up for this test only, so that the other user gets as far as the socket.
  ASSERT_EQ(chmod(home_.Path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(runFolder_.c_str(), 0711), 0);
  ASSERT_EQ(chmod(socketPath.c_str(), 0777), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    _exit(SendRequest(socketPath, "front\n") ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not connect";
  ServeRunningCopyRequests();
  EXPECT_EQ(broughtToFront, 0);
  CloseMutex(mutex);
}

// A running copy in a child process, and this process as the second copy.
void ExpectSecondCopyRaisesTheFirst() {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The running copy: holds the lock, has its window, answers until it has been raised.
    close(ready[0]);
    Mutex* mutex = CreateNamedMutex(u"TANVORELL");
    if (mutex == nullptr || LastError() != 0 || CreatePlainWindow() == nullptr) _exit(3);
    if (write(ready[1], "r", 1) != 1) _exit(4);
    for (int round = 0; round < 600 && broughtToFront == 0; ++round) {
      ServeRunningCopyRequests();
      usleep(10000);
    }
    _exit(broughtToFront == 1 ? 0 : 5);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);

  Mutex* mutex = CreateNamedMutex(u"TANVORELL");
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  CloseMutex(mutex);
  Window* running = FindTopWindow(u"TANVORELL", u"Tanvorell");
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(BringToFront(running, true));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Once it has gone, nothing is found.
  EXPECT_EQ(FindTopWindow(u"TANVORELL", u"Tanvorell"), nullptr);
}

TEST_F(RunningCopy, SecondCopy_FindsTheRunningWindowAndAsksItToTheFront) {
  ExpectSecondCopyRaisesTheFirst();
}

TEST_F(RunningCopy, SecondCopy_FindsTheRunningWindowBehindAFolderPathTooLongForASocket) {
  // A socket address holds 108 bytes; the folder's own path alone is longer here.
  std::string deep = home_.Path();
  while (deep.size() < 130) {
    deep += "/a-rather-long-folder-name";
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  SetRunningCopyFolder((deep + "/run").c_str());
  ExpectSecondCopyRaisesTheFirst();
}

// The socket's path is this copy's only while the socket there is the one it made: whatever
// stands there at the end otherwise (a file, another copy's socket) stays. At the start a
// stale socket is replaced, and anything else in its place is left with a line.
TEST_F(RunningCopy, SocketPath_RemovedOnlyWhileItIsThisCopysSocket) {
  const std::string socketPath = runFolder_ + "/TANVORELL.sock";
  struct stat info {};
  Mutex* mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(mutex, nullptr);
  ASSERT_EQ(lstat(socketPath.c_str(), &info), 0);
  ASSERT_TRUE(S_ISSOCK(info.st_mode));
  ASSERT_EQ(unlink(socketPath.c_str()), 0);
  WriteFile(socketPath, "someone else's");
  CloseMutex(mutex);
  EXPECT_EQ(ReadFile(socketPath), "someone else's");

  // Another socket put in its place while this copy runs.
  ASSERT_EQ(unlink(socketPath.c_str()), 0);
  mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(mutex, nullptr);
  ASSERT_EQ(unlink(socketPath.c_str()), 0);
  const int other = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  CloseMutex(mutex);
  EXPECT_EQ(lstat(socketPath.c_str(), &info), 0);
  close(other);

  // A socket left behind is stale once this copy holds the lock: replaced. A file is not.
  mutex = CreateNamedMutex(u"TANVORELL");
  ASSERT_NE(mutex, nullptr);
  EXPECT_NE(Connect(socketPath), -1);
  CloseMutex(mutex);
  EXPECT_NE(lstat(socketPath.c_str(), &info), 0);
  WriteFile(socketPath, "not a socket");
  testing::internal::CaptureStderr();
  mutex = CreateNamedMutex(u"TANVORELL");
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(mutex, nullptr);
  EXPECT_TRUE(HoldsRunningCopyLock());
  EXPECT_EQ(LineCount(said), 1) << said;
  EXPECT_NE(said.find("not a socket"), std::string::npos) << said;
  CloseMutex(mutex);
  EXPECT_EQ(ReadFile(socketPath), "not a socket");
}

}  // namespace
}  // namespace devicetest
