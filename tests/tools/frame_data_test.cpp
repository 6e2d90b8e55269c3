// The frame data that the problem tool writes beside the collection: texts cut for the frame,
// comments in the node table's order, and the check that ties the table to the packed trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems/builtin_collection.h"
#include "problems/collection_frame.h"
#include "tests/support/problems_test_support.h"
#include "tools/frame_source.h"
#include "tools/problem_compiler.h"
#include "tools/problem_record.h"

namespace tanvorell::tools {
namespace {

CompiledProblem Compiled(const std::string& sgf) {
  CompiledProblem problem;
  std::vector<sgf::Fault> faults;
  EXPECT_TRUE(CompileAndCheckProblem(sgf, problem, faults))
      << (faults.empty() ? "" : faults.front().message);
  return problem;
}

TEST(FrameText, OneLineWithinTheLimitCutAtACharacter) {
  struct Case {
    std::string text;
    int limit;
    std::string expected;
  };
  const Case cases[] = {
      {"  Wrong:\n white\tlives  ", 40, "Wrong: white lives"},
      {"exactly ten", 11, "exactly ten"},
      {"one two three four", 12, "one two\xE2\x80\xA6"},  // the blank before the cut goes
      {"\x01ko\x7F", 10, "ko"},
      // Five characters of three bytes each: the cut never splits one.
      {"\xE9\xBB\x91\xE5\x85\x88\xE6\x9D\x80\xE9\xBB\x91\xE5\x85\x88", 10,
       "\xE9\xBB\x91\xE5\x85\x88\xE2\x80\xA6"},
      {"", 10, ""},
  };
  for (const Case& c : cases) {
    const std::string cut = FrameText(c.text, c.limit);
    EXPECT_EQ(cut, c.expected) << c.text;
    EXPECT_LE(static_cast<int>(cut.size()), c.limit) << c.text;
  }
}

// Node i's comment is the comment of the SGF node that the node table lists as node i.
TEST(FrameEntry, CommentsFollowTheNodeTablesOrder) {
  const CompiledProblem problem = Compiled(
      "(;GN[Order]C[Black to kill]DI[20 kyu]AB[da][db][dc][cc][bc][ac]AW[ab][bb][cb]"
      "(;B[ba]C[the vital point];W[aa]C[a try];B[ca]C[RIGHT - white is dead])"
      "(;B[ca];W[ba]C[Wrong: white lives]))");
  const FrameEntry entry = FrameEntryOf(problem, problem.name);
  EXPECT_EQ(entry.name, "Order");
  EXPECT_EQ(entry.goal, "Black to kill");
  EXPECT_EQ(entry.rank, "20 kyu");
  const std::vector<std::string> expected = {
      "Black to kill",     "the vital point", "a try", "RIGHT - white is dead", "",
      "Wrong: white lives"};
  EXPECT_EQ(entry.comments, expected);

  auto board = problems_test::MakeBoard();
  LoadRecordIntoBoard(*board, EncodeProblemRecord(problem));
  ASSERT_EQ(board->nodeCount, static_cast<int>(entry.comments.size()));
  EXPECT_EQ(board->NodeMove(1), (BoardPoint{2, 1}));  // B ba, "the vital point"
  EXPECT_EQ(board->NodeMove(4), (BoardPoint{3, 1}));  // B ca, no comment
  EXPECT_EQ(board->NodeMove(5), (BoardPoint{2, 1}));  // W ba, the refutation
  EXPECT_EQ(entry.comments[5], "Wrong: white lives");
}

// A problem given for white is shown with black to play; its texts speak of the colours shown.
TEST(FrameEntry, ColoursSwappedWithTheProblem) {
  const CompiledProblem problem = Compiled(
      "(;PL[W]C[White to live]AW[ac][bc][cc][dc][db]AB[da][ec][ed][eb]"
      "(;W[ba]C[RIGHT - white lives; blackish words stay])(;W[ca];B[ba]C[Wrong: White dies]))");
  const FrameEntry entry = FrameEntryOf(problem, "White problem");
  EXPECT_EQ(entry.goal, "Black to live");
  EXPECT_EQ(entry.comments[1], "RIGHT - black lives; blackish words stay");
  EXPECT_EQ(entry.comments[3], "Wrong: Black dies");
}

TEST(FrameEntry, MatchesOnlyThePackedTreeItStandsBeside) {
  const CompiledProblem first =
      Compiled("(;AB[da][db][dc][cc][bc][ac]AW[ab][bb][cb](;B[ba]C[RIGHT])(;B[ca];W[ba]))");
  const CompiledProblem reordered =
      Compiled("(;AB[da][db][dc][cc][bc][ac]AW[ab][bb][cb](;B[ca];W[ba])(;B[ba]C[RIGHT]))");
  const FrameEntry entry = FrameEntryOf(first, "");
  const std::string packed = PackBytes(EncodeProblemRecord(first));
  std::string why;
  EXPECT_TRUE(FrameMatchesPacked(4, entry.treeFingerprint, packed, why)) << why;
  EXPECT_FALSE(FrameMatchesPacked(5, entry.treeFingerprint, packed, why));
  EXPECT_NE(why.find("5 nodes"), std::string::npos) << why;
  // The same nodes in another order: the count agrees, the order does not.
  EXPECT_FALSE(
      FrameMatchesPacked(4, entry.treeFingerprint, PackBytes(EncodeProblemRecord(reordered)), why));
  EXPECT_TRUE(FrameMatchesPacked(0, 0, "", why)) << why;
  EXPECT_FALSE(FrameMatchesPacked(3, 0, "", why));
}

// What the programs link: the frame data of every entry agrees with its packed text.
TEST(BuiltInCollectionFrame, AgreesWithThePackedTexts) {
  for (int n = 0; n <= kProblemCount; ++n) {
    const platform::FrameProblem& frame = collectionFrame[n];
    std::string why;
    EXPECT_TRUE(FrameMatchesPacked(frame.nodeCount, frame.treeFingerprint, problemStrings[n], why))
        << "problem " << n << ": " << why;
    if (n == 0 || problemStrings[n][0] == '\0') continue;
    EXPECT_STREQ(frame.name, problemNames[n]) << n;
    EXPECT_STRNE(frame.goal, "") << n;
    EXPECT_GT(frame.columns, 2) << n;
  }
}

}  // namespace
}  // namespace tanvorell::tools
