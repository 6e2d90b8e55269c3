// Answering, judging and the hint run on fixed arrays: no heap allocation once warmed up.
#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "shell/resources.h"
#include "tests/allocation/counting_allocator.h"
#include "tests/support/problem_fixture.h"
#include "tests/support/solving_problems.h"
#include "tests/support/view_test_device.h"

namespace tanvorell::solving_test {
namespace {

// A round through every outcome, the next variation, takebacks and hints, with restarts.
void PlaySolvingRound(ProblemBoard& board) {
  auto play = [&](const char* letters) { board.PlayUserMove(At(letters)); };
  play("bb");  // answered after the pause
  play("ab");  // good
  EXPECT_TRUE(board.nextVariationPending);
  board.PlayNextVariation();
  board.nextVariationPending = 0;
  play("ba");  // success
  EXPECT_TRUE(board.solved);
  board.LoadProblem();
  play("ee");        // off the tree
  board.ShowHint();  // takes it back and flashes
  EXPECT_EQ(board.moveNumber, 1);
  play("aa");        // a wrong end
  board.ShowHint();  // white to move: nothing
  board.TakeBack();
  board.LoadProblem();
}

TEST(SolvingAllocation, AnsweringAndHint_AllocateNothing) {
  TestDevice device;
  platform::SetProgramResources(&resourceTable);  // the wave sounds start as on the device
  ProblemBoard& board = *device.board;
  LoadSgfProblem(board, kTwoReplies);
  PlaySolvingRound(board);  // warm-up

  const long before = AllocationCount();
  PlaySolvingRound(board);
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(board.currentNode, 0);
  platform::SetProgramResources(nullptr);
}

}  // namespace
}  // namespace tanvorell::solving_test
