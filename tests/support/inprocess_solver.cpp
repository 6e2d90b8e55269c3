#include "tests/support/inprocess_solver.h"

#include "platform/native/device_script.h"
#include "platform/native/headless_runner.h"
#include "shell/command_ids.h"
#include "shell/shell_statics.h"

namespace tanvorell::inprocess {

namespace {

// Far more lines than any correct line with its cursor steps needs; a problem that takes more
// cannot be solved by this user (faulty data) and is skipped.
constexpr int kMaxLinesPerProblem = 4000;

// The children of a node in listing order, as the trainer lists them: the following nodes one
// deeper, until one that is not deeper.
template <typename Visit>
void ForEachChild(const ProblemBoard& board, int node, Visit visit) {
  const int depth = board.nodeDepth[node];
  for (int k = node + 1; k < board.nodeCount && board.nodeDepth[k] > depth; ++k)
    if (board.nodeDepth[k] == depth + 1 && !visit(k)) return;
}

bool IsWinningMove(const ProblemBoard& board, int userNode, int budget);

// Every reply of a user move is a correct leaf or has a winning answer.
bool AllRepliesAnswered(const ProblemBoard& board, int userNode, int budget) {
  bool answered = true;
  ForEachChild(board, userNode, [&](int reply) {
    if (board.IsCorrectLeaf(reply)) return true;
    bool found = false;
    ForEachChild(board, reply, [&](int answer) {
      found = IsWinningMove(board, answer, budget - 1);
      return !found;
    });
    answered = found;
    return answered;
  });
  return answered;
}

bool IsWinningMove(const ProblemBoard& board, int userNode, int budget) {
  if (budget <= 0) return false;  // a tree whose depth codes loop back cannot go on for ever
  if (board.IsLeaf(userNode)) return board.IsCorrectLeaf(userNode);
  return AllRepliesAnswered(board, userNode, budget);
}

}  // namespace

int WinningChild(const ProblemBoard& board, int node) {
  int winning = 0;
  ForEachChild(board, node, [&](int child) {
    if (IsWinningMove(board, child, kMaxNodes)) winning = child;
    return winning == 0;
  });
  return winning;
}

std::string SolvingUser::NextLine(const ProblemBoard& board) {
  if (done_ >= board.problemCount) return {};
  ++linesOnProblem_;
  if (board.solved) return NextProblemLine(true);
  if (!board.problemLoaded || board.nodeCount < 2 || linesOnProblem_ > kMaxLinesPerProblem)
    return NextProblemLine(false);
  // A good outcome: any key plays the reply not met yet.
  if (board.nextVariationPending) return "key 13";
  const int child = WinningChild(board, board.currentNode);
  if (child == 0) return NextProblemLine(false);
  return MoveLine(board, child);
}

std::string SolvingUser::MoveLine(const ProblemBoard& board, int node) {
  const BoardPoint move = board.NodeMove(node);
  if (IsPassPoint(move)) return "command " + std::to_string(kCommandPass);
  if (board.currentProblem % 2 == 0) {
    return "tap " + std::to_string(board.ColumnToX(move.column)) + " " +
           std::to_string(board.RowToY(move.row));
  }
  if (board.cursor.column < move.column) return "key 39";
  if (board.cursor.column > move.column) return "key 37";
  if (board.cursor.row < move.row) return "key 40";
  if (board.cursor.row > move.row) return "key 38";
  return "key 13";
}

std::string SolvingUser::NextProblemLine(bool wasSolved) {
  ++done_;
  if (wasSolved)
    ++solved_;
  else
    ++skipped_;
  linesOnProblem_ = 0;
  return "command " + std::to_string(kCommandNextProblem);
}

bool RunScriptText(const std::string& line) {
  platform::ScriptLine parsed;
  const char* problem = nullptr;
  if (!platform::ParseScriptLine(line.data(), line.size(), parsed, problem)) return false;
  platform::RunScriptLine(parsed);
  return true;
}

namespace {
struct RecordingRun {
  SolvingUser user;
  std::string script;
};

bool FeedSolvingUser(void* context) {
  auto& run = *static_cast<RecordingRun*>(context);
  const std::string line = run.user.NextLine(TheProblemBoard());
  if (line.empty() || !RunScriptText(line)) return false;
  run.script += line + "\n";
  return true;
}
}  // namespace

std::string RecordSolvingScript(const TrainerSetup& setup) {
  RecordingRun run;
  RunTrainer(setup, FeedSolvingUser, &run);
  return run.script;
}

}  // namespace tanvorell::inprocess
