#include "tests/support/driven_trainer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/trainer_process.h"

namespace tanvorell::support {

namespace {

constexpr int kSafetyNetMs = 60000;

int StatusOf(int wait) {
  if (WIFSIGNALED(wait)) return 128 + WTERMSIG(wait);
  return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
}

}  // namespace

DrivenTrainer::DrivenTrainer(const std::string& home, const std::string& script,
                             const std::string& errors, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, bool headless) {
  int toTrainer[2], fromTrainer[2];
  if (pipe(toTrainer) != 0 || pipe(fromTrainer) != 0) return;
  const std::string trainer = TrainerExecutable();
  std::vector<std::string> words = {trainer, "--home", home, "--script", script};
  if (headless) words.insert(words.begin() + 1, "--headless");
  words.insert(words.end(), arguments.begin(), arguments.end());
  child_ = fork();
  if (child_ == 0) {
    dup2(toTrainer[0], STDIN_FILENO);
    dup2(fromTrainer[1], STDOUT_FILENO);
    const int error = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(error, STDERR_FILENO);
    close(toTrainer[1]);
    close(fromTrainer[0]);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(trainer.c_str(), argv.data());
    _exit(127);
  }
  close(toTrainer[0]);
  close(fromTrainer[1]);
  output_ = fromTrainer[0];
  if (script == "-") {
    input_ = toTrainer[1];
  } else {
    close(toTrainer[1]);
    input_ = OpenWhileTrainerRuns(script);
  }
}

// The FIFO opened for writing once the trainer has opened it for reading; -1 when the trainer
// ends first (a blocking open would then wait for ever).
int DrivenTrainer::OpenWhileTrainerRuns(const std::string& fifo) {
  for (int waited = 0; waited < kSafetyNetMs; waited += 10) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENXIO) return -1;
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      ended_ = true;
      status_ = StatusOf(status);
      return -1;
    }
    poll(nullptr, 0, 10);
  }
  return -1;
}

DrivenTrainer::~DrivenTrainer() {
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
  if (child_ > 0 && !ended_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
}

bool DrivenTrainer::Send(const std::string& line) {
  const std::string text = line + "\n";
  return write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string DrivenTrainer::ReadLine() {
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

std::string DrivenTrainer::StateAfter(const std::string& line) {
  if (!Send(line) || !Send("dump /dev/stdout")) return "";
  return ReadLine();
}

void DrivenTrainer::Signal(int number) {
  if (child_ > 0 && !ended_) kill(child_, number);
}

int DrivenTrainer::Finish() {
  close(input_);
  input_ = -1;
  return Wait();
}

int DrivenTrainer::Wait() {
  if (ended_) return status_;
  // The safety net: a trainer that does not end within it is ended, and the test fails.
  for (int waited = 0; waited < kSafetyNetMs; waited += 50) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      ended_ = true;
      status_ = StatusOf(status);
      return status_;
    }
    usleep(50 * 1000);
  }
  ADD_FAILURE() << "the trainer did not end within a minute";
  kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
  ended_ = true;
  status_ = StatusOf(status);
  return status_;
}

}  // namespace tanvorell::support
