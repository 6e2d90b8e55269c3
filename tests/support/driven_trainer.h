// The built trainer as a child driven line by line: its script written through standard input
// or a FIFO given as --script FILE, what it writes to standard output read back, its errors in a
// file. Reads wait on the trainer's output; their bound is only a safety net against a hang.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tanvorell::support {

class DrivenTrainer {
 public:
  // `script` is "-" (standard input) or a FIFO, which this opens once the trainer has;
  // `arguments` follow --script, `environment` ("NAME=value") is added to the trainer's; with
  // `headless` false the trainer opens its window.
  DrivenTrainer(const std::string& home, const std::string& script, const std::string& errors,
                const std::vector<std::string>& arguments = {},
                const std::vector<std::string>& environment = {}, bool headless = true);
  ~DrivenTrainer();
  DrivenTrainer(const DrivenTrainer&) = delete;
  DrivenTrainer& operator=(const DrivenTrainer&) = delete;

  bool Send(const std::string& line);
  // The next line the trainer writes to its standard output; empty when it ended first.
  std::string ReadLine();
  // The state after the line: the line, then a dump to standard output, which is read whole.
  std::string StateAfter(const std::string& line);
  // Sends the signal to the trainer.
  void Signal(int number);
  // Closes the script and waits for the end; the exit status, 128 + N for a signal N.
  int Finish();
  // Waits for the end with the script still open; the exit status as Finish gives it.
  int Wait();

 private:
  int OpenWhileTrainerRuns(const std::string& fifo);

  pid_t child_ = -1;
  int input_ = -1, output_ = -1;
  bool ended_ = false;
  int status_ = -1;  // once ended_
  std::string pending_;
};

}  // namespace tanvorell::support
