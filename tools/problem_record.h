// The problem record of a compiled problem (the exact inverse of the program's decoding), the
// packed text of bytes and back, the problem text made straight from a compiled problem, and
// loading a record into a board as the program loads a stored problem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/problem_board.h"
#include "tools/compiled_problem.h"

namespace tanvorell::tools {

std::vector<std::uint8_t> EncodeProblemRecord(const CompiledProblem& problem);

// Six bits a character, three bytes to four characters, '0' standing for 0.
std::string PackBytes(const std::vector<std::uint8_t>& bytes);
// The program's own unpacking; the bytes without the terminating 0.
std::vector<std::uint8_t> UnpackText(std::string_view packed);

// The setup part and the tree part as the program's decoding writes them.
std::string SetupTextOf(const CompiledProblem& problem);
std::string TreeTextOf(const CompiledProblem& problem);

// Copies the record into the recordBuffer (zeros after it), decodes it and starts the problem.
void LoadRecordIntoBoard(ProblemBoard& board, const std::vector<std::uint8_t>& record);
// Decodes a record into the board's problem text and size only, as DecodeProblemRecord does.
void DecodeRecordIntoBoard(ProblemBoard& board, const std::vector<std::uint8_t>& record);

}  // namespace tanvorell::tools
