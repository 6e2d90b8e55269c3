// The frame's texts from the frame data and the program's status, in both languages, and the
// solved record in the device's store.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/base/effects_log.h"
#include "platform/frame/frame_lines.h"
#include "platform/frame/solved_record.h"
#include "platform/store/store.h"
#include "platform/store/store_folder.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace platform;

const char* const kComments[] = {"Black to kill", "",
                                 "Wrong: white lives; white takes the vital point",
                                 "RIGHT - white is dead"};
const FrameProblem kProblems[] = {
    {"", "", "", 0, 0, 0, 0u, kComments},
    {"Straight three", "Black to kill", "25 kyu", 7, 5, 4, 0u, kComments},
    {"Two", "Black to live", "2 dan", 7, 5, 4, 0u, kComments},
    {"Corner vital point", "Black to kill", "20 kyu", 7, 5, 4, 0u, kComments},
};
const ProgramFrame kFrame{kProblems, 3, nullptr, 40006};

ProgramStatus Status(int problem, FrameOutcome outcome = FrameOutcome::None, bool chinese = false) {
  ProgramStatus status;
  status.loaded = true;
  status.problem = problem;
  status.problemCount = 15;
  status.nodeCount = 4;
  status.outcome = outcome;
  status.chinese = chinese;
  return status;
}

FrameLines Lines(const ProgramStatus& status, bool solved = false) {
  FrameLines lines;
  ComposeFrameLines(kFrame, status, solved, lines);
  return lines;
}

TEST(FrameLines, ProblemLineInBothLanguagesWithTheSolvedMark) {
  EXPECT_STREQ(Lines(Status(3)).problem, "3 / 15 · Corner vital point · Black to kill · 20 kyu");
  EXPECT_STREQ(Lines(Status(3), true).problem,
               "3 / 15 ✓ · Corner vital point · Black to kill · 20 kyu");
  EXPECT_STREQ(Lines(Status(3, FrameOutcome::None, true)).problem,
               "3 / 15 · Corner vital point · 黑先杀 · 20级");
  EXPECT_STREQ(Lines(Status(2, FrameOutcome::None, true)).problem, "2 / 15 · Two · 黑先活 · 2段");
  EXPECT_STREQ(Lines(Status(3)).turn, "Black to play");

  ProgramStatus beforeLoad = Status(3);
  beforeLoad.loaded = false;
  EXPECT_STREQ(Lines(beforeLoad).problem, "3 / 15");
  EXPECT_STREQ(Lines(beforeLoad).turn, "");
  // A number the frame data does not hold: the number alone.
  EXPECT_STREQ(Lines(Status(9)).problem, "9 / 15");
}

TEST(FrameLines, StudyModeAndWhoseMove) {
  ProgramStatus status = Status(1);
  status.blackToMove = false;
  EXPECT_STREQ(Lines(status).turn, "White to play");
  status.studyMode = true;
  EXPECT_STREQ(Lines(status).turn,
               "Study mode: stones go down freely, unjudged; White to play. 0 ends it.");
  status.chinese = true;
  EXPECT_STREQ(Lines(status).turn, "研究模式：自由落子，不作判断；白方落子。按 0 结束。");
}

TEST(FrameLines, FailureGivesTheWrongEndsComment) {
  ProgramStatus status = Status(1, FrameOutcome::Failure);
  status.node = 2;
  EXPECT_STREQ(Lines(status).outcome,
               "Failure. Wrong: white lives; white takes the vital point. Back or 1 takes back.");
  status.chinese = true;
  EXPECT_STREQ(Lines(status).outcome, "失败。错：白活；白占要点。返回键或 1 悔棋。");

  status.chinese = false;
  status.node = 1;  // a wrong end without a comment
  EXPECT_STREQ(Lines(status).outcome, "Failure. This line ends wrong. Back or 1 takes back.");
  status.offTree = true;
  EXPECT_STREQ(Lines(status).outcome,
               "Failure. This move is not in the problem's tree. Back or 1 takes back.");
  // A node table that is not the frame data's: no comment is taken from it.
  status.offTree = false;
  status.node = 2;
  status.nodeCount = 5;
  EXPECT_STREQ(Lines(status).outcome, "Failure. This line ends wrong. Back or 1 takes back.");
}

TEST(FrameLines, GoodCountsTheRepliesAndSuccessNamesTheNextProblem) {
  ProgramStatus status = Status(1, FrameOutcome::Good);
  status.linesMet = 1;
  status.linesToMeet = 3;
  EXPECT_STREQ(Lines(status).outcome,
               "Good. Replies at the last branch: 1 of 4 met, 3 to go. Any key plays the next.");
  status.chinese = true;
  EXPECT_STREQ(Lines(status).outcome,
               "好。最后一个分支的 4 个应手已见 1 个，还剩 3 个。按任意键走下一变化。");

  EXPECT_STREQ(Lines(Status(3, FrameOutcome::Success)).turn, "Solved");
  EXPECT_STREQ(Lines(Status(3, FrameOutcome::Success)).outcome,
               "Success! → or ↓ goes on to problem 4; # plays this one again.");
  ProgramStatus last = Status(3, FrameOutcome::Success, true);
  last.problemCount = 3;
  EXPECT_STREQ(Lines(last).outcome, "成功！→ 或 ↓ 进入第 1 题；# 重做本题。");
  EXPECT_EQ(Lines(last).shown, FrameOutcome::Success);
}

TEST(FrameLines, CommentsInChineseOnlyWhenEveryClauseIsKnown) {
  struct Case {
    const char* comment;
    const char* chinese;
  };
  const Case cases[] = {
      {"RIGHT - white is dead", "正解：白死"},
      {"Correct", "正解"},
      {"Wrong: black dies; white takes the vital point and black ends in bent four in the corner",
       "错：黑死；白占要点，黑成盘角曲四"},
      {"RIGHT - ko", "正解：劫"},
      {"Wrong: white lives; a clever tesuji", "Wrong: white lives; a clever tesuji"},
      {"Black's best", "Black's best"},
  };
  for (const Case& c : cases) {
    char buffer[kFrameLineCapacity];
    WriteComment(c.comment, true, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.chinese) << c.comment;
    WriteComment(c.comment, false, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.comment);
  }
  char small[8];
  WriteComment("白死白死", false, small, sizeof small);
  EXPECT_STREQ(small, "白死");  // cut at a character, never inside one
}

class SolvedRecord : public testing::Test {
 protected:
  void SetUp() override {
    SetStoreFolder(folder_.Path().c_str());
    RefuseStoreWrites(false);
    RecordEffectsInMemory(true);
    ForgetSolvedRecord();
  }
  void TearDown() override {
    ForgetSolvedRecord();
    SetStoreFolder(nullptr);
    RecordEffectsInMemory(false);
  }
  tanvorell::support::TemporaryFolder folder_{"solved"};
};

TEST_F(SolvedRecord, KeptInTheStoreBesideTheProgramsValueAndNotLogged) {
  // The program's own value, written as the trainer writes it.
  StoreKey* key = CreateStoreKey(u"Software\\Kavrim\\Tanvorell");
  ASSERT_NE(key, nullptr);
  const std::int32_t number = 7;
  ASSERT_TRUE(WriteStoreValue(key, u"CurrentProblemNo", 4, &number, sizeof number));
  CloseStoreKey(key);
  ClearRecordedEffects();

  EXPECT_FALSE(IsSolved(1));
  RecordSolved(1);
  RecordSolved(4);
  RecordSolved(0);   // no such problem
  RecordSolved(40);  // no bit
  EXPECT_STREQ(RecordedEffects(), "");

  ForgetSolvedRecord();
  EXPECT_TRUE(IsSolved(1));
  EXPECT_TRUE(IsSolved(4));
  EXPECT_FALSE(IsSolved(2));
  EXPECT_EQ(SolvedProblems(), (1u << 1) | (1u << 4));

  key = OpenStoreKey(u"Software\\Kavrim\\Tanvorell");
  std::int32_t read = 0;
  ASSERT_TRUE(ReadStoreValue(key, u"CurrentProblemNo", &read, sizeof read));
  CloseStoreKey(key);
  EXPECT_EQ(read, 7);
}

TEST_F(SolvedRecord, MergesWhatAnotherCopyWroteMeanwhile) {
  RecordSolved(2);
  RecordSolved(5);
  // Another copy, which read the record before this one added 5, writes its own problem 3.
  StoreKey* key = OpenStoreKey(u"Software\\Kavrim\\Tanvorell\\Device frame");
  ASSERT_NE(key, nullptr);
  const std::uint32_t other = (1u << 2) | (1u << 3);
  ASSERT_TRUE(WriteStoreValue(key, u"SolvedProblems", 4, &other, sizeof other));
  CloseStoreKey(key);
  RecordSolved(6);
  ForgetSolvedRecord();
  EXPECT_EQ(SolvedProblems(), (1u << 2) | (1u << 3) | (1u << 5) | (1u << 6));
}

}  // namespace
