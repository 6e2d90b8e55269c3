// A user who knows the answers: reads the loaded problem's variation tree from the application
// object and gives, one script line at a time, the input that solves every problem of the
// collection in turn (a correct line, the next variations that a good outcome asks for, then
// Next).
#pragma once

#include <string>

#include "app/problem_board.h"
#include "tests/support/inprocess_trainer.h"

namespace tanvorell::inprocess {

// The first child of `node` (where the user is to move) that wins whatever the trainer replies:
// a correct leaf, or a move each of whose replies is a correct leaf or is answered by a winning
// move. 0 when there is none.
int WinningChild(const ProblemBoard& board, int node);

class SolvingUser {
 public:
  // Alternates between the keypad (arrows and the action key) and stylus taps, problem by
  // problem, so that both ways of playing are used.
  SolvingUser() = default;

  // The next script line for the state the board is in; empty once every problem of the
  // collection has been solved (or, when it has no tree or no way to success, skipped).
  std::string NextLine(const ProblemBoard& board);

  int ProblemsSolved() const { return solved_; }
  int ProblemsSkipped() const { return skipped_; }

 private:
  std::string MoveLine(const ProblemBoard& board, int node);
  std::string NextProblemLine(bool wasSolved);

  int done_ = 0;
  int solved_ = 0;
  int skipped_ = 0;
  int linesOnProblem_ = 0;
};

// Carries out one script line as the headless runner does; false when it is malformed.
bool RunScriptText(const std::string& line);

// Runs the trainer in this process with a SolvingUser at the keys from a store without a saved
// problem; the lines it gave, each ending in a line break. Run by the headless trainer from a
// fresh home, the script solves the collection in the same way.
std::string RecordSolvingScript(const TrainerSetup& setup);

}  // namespace tanvorell::inprocess
