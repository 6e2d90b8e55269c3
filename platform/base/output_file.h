// Writing an output file (a dump, a screenshot, the effects log, a tool's output, the store).
//
// A missing or regular target is replaced at once: the text goes to a temporary file in the
// same folder, which is renamed over the target at the end and removed on every failure, so
// that the old file stays whole until then; the temporary name fits beside any name the folder
// takes. A symbolic link is followed and the rule applies to what it points to, except another
// user's link in a folder that all may write to and only owners delete from (as /tmp), which is
// refused. Anything else (a device, a FIFO, a terminal, a descriptor the process already writes
// to, such as /dev/stdout) is written directly and never replaced or removed; a FIFO that no
// one reads is refused at once instead of waiting for a reader. A failed or short write,
// including one past the file size limit, is a failure with its reason; the limit's signal is
// ignored so that the write itself reports it.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

struct OutputFileRules {
  bool durable = false;           // the data and the rename reach the disk before success
  bool regularFilesOnly = false;  // a target that is not a regular file is refused, not written
};

struct OutputFile {
  std::FILE* stream = nullptr;  // where the output goes while the file is open
  int descriptor = -1;
  bool replacing = false;  // written to `temporary`, renamed over `target` at the end
  bool durable = false;
  int writeError = 0;  // errno of the first failed write, 0 while all went well
  char target[4096] = {};
  char temporary[4096 + 16] = {};
  char problem[160] = {};  // why it failed, for a one-line message
};

// Checks before a run that the path can take an output file; false with `problem` set.
bool CanWriteOutputFile(const char* path, char* problem, std::size_t capacity);

// Opens the file for writing; false with `file.problem` set (nothing is then left behind).
bool OpenOutputFile(OutputFile& file, const char* path, OutputFileRules rules = {});
// Writes everything out and puts the file in place; false with `file.problem` set, and a
// replaced target then as it was. The file is closed either way.
bool FinishOutputFile(OutputFile& file);
// Closes the file without putting it in place: a temporary file is removed, a target written
// directly keeps what was written to it.
void AbandonOutputFile(OutputFile& file);

// Removes the temporary files of outputs still open; only unlinks, so that a signal handler may
// call it as the process ends at once.
void RemoveUnfinishedOutputFiles();

// The whole file at once; false with the reason in `problem`.
bool WriteWholeOutputFile(const char* path, const void* data, std::size_t size, char* problem,
                          std::size_t capacity, OutputFileRules rules = {});

}  // namespace platform
