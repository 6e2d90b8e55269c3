// The trainer's status as the frame reads it: the outcome last shown, the node it stands on,
// whose move, and the replies of the last branch met and left after Good.
#include <gtest/gtest.h>

#include "shell/program_status.h"
#include "solving_test_board.h"

namespace tanvorell::solving_test {
namespace {

using platform::FrameOutcome;

// Node 1 B ba has two replies, W aa (node 2) and W ca (node 4); B ea (node 6) is refuted by
// W ba (node 7).
constexpr const char* kProblem =
    "(;GN[Status]C[Black to kill]AB[ac][bc][cc][dc][ec][ed][fa][fb][fc][fd]"
    "AW[ab][bb][cb][da][db]"
    "(;B[ba](;W[aa];B[ea]C[RIGHT - white is dead])(;W[ca];B[ea]C[RIGHT - white is dead]))"
    "(;B[ea];W[ba]C[Wrong: white lives]))";

class ProgramStatusTest : public SolvingTest {
 protected:
  platform::ProgramStatus Status() const {
    platform::ProgramStatus status;
    FillProgramStatus(board, false, status);
    return status;
  }
};

TEST_F(ProgramStatusTest, AWrongEndAndAMoveOffTheTreeFailAtTheirNode) {
  Load(kProblem);
  platform::ProgramStatus status = Status();
  EXPECT_TRUE(status.loaded);
  EXPECT_EQ(status.outcome, FrameOutcome::None);
  EXPECT_EQ(status.nodeCount, 8);
  EXPECT_TRUE(status.blackToMove);

  Play("ea");
  status = Status();
  EXPECT_EQ(status.outcome, FrameOutcome::Failure);
  EXPECT_EQ(status.node, 7);
  EXPECT_EQ(status.depth, 2);
  EXPECT_FALSE(status.offTree);

  board.TakeBack();
  EXPECT_EQ(Status().outcome, FrameOutcome::None);

  Play("aa");
  status = Status();
  EXPECT_EQ(status.outcome, FrameOutcome::Failure);
  EXPECT_TRUE(status.offTree);
  EXPECT_FALSE(status.blackToMove);
  EXPECT_EQ(status.node, 0);
}

TEST_F(ProgramStatusTest, GoodCountsTheBranchsRepliesThenSuccess) {
  Load(kProblem);
  PlayLine({"ba", "ea"});
  platform::ProgramStatus status = Status();
  EXPECT_EQ(status.outcome, FrameOutcome::Good);
  EXPECT_EQ(status.linesMet, 1);
  EXPECT_EQ(status.linesToMeet, 1);

  board.PlayNextVariation();
  board.nextVariationPending = 0;
  EXPECT_EQ(Status().outcome, FrameOutcome::None);
  Play("ea");
  status = Status();
  EXPECT_EQ(status.outcome, FrameOutcome::Success);
  EXPECT_EQ(status.linesMet + status.linesToMeet, 0);

  // The Pass after Success fails, and the failure is what shows.
  board.PlayUserMove(kPassPoint);
  EXPECT_EQ(Status().outcome, FrameOutcome::Failure);
}

TEST_F(ProgramStatusTest, StudyModeIsTold) {
  Load(kProblem);
  board.ToggleStudyMode();
  EXPECT_TRUE(Status().studyMode);
  Play("aa");
  EXPECT_EQ(Status().outcome, FrameOutcome::None);
  EXPECT_FALSE(Status().blackToMove);
}

}  // namespace
}  // namespace tanvorell::solving_test
