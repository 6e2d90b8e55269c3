// The problems solved with the frame looking on, kept across runs in the device's store under a
// key of the device's own (never the program's), as bit n for problem n of a 32-bit value. A
// store that cannot be read reads as nothing solved; one that cannot be written keeps the
// record for this run only.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kSolvedRecordProblems = 31;  // problems 1 to 31 have a bit

// Bit n set for problem n; read from the store at the first call.
std::uint32_t SolvedProblems();
bool IsSolved(int problem);
// Adds the problem to the record and writes it, merged with what another copy may have written
// meanwhile; nothing when it is there already or has no bit.
void RecordSolved(int problem);
// Forgets what was read, so that the next call reads the store again (for tests and a new run).
void ForgetSolvedRecord();

}  // namespace platform
