// The exact reading (corner_reading.h states its rule) held against every node of every tree:
// - where black is to move on a right line, the right moves are exactly those that reach the best
//   outcome the position allows, and every one of them is in the tree;
// - at the start, every empty point of the enclosed corner is in the tree;
// - every wrong move is answered by a refutation that is one of white's best replies and holds
//   black below the best outcome it could have reached;
// - after a right black move, every white defence that leaves black only a few working answers
//   (and that black must answer: passing would fail) is in the tree;
// - every end says what it reaches in the collection's words, and says "ko" exactly where the
//   outcome is a ko.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/problem_board.h"
#include "tests/problems_gnugo/collection_files.h"
#include "tests/problems_gnugo/corner_reading.h"
#include "tools/sgf.h"

namespace tanvorell::collection_check {
namespace {

class TreeCheck {
 public:
  explicit TreeCheck(ProblemReading& reading) : reading_(reading) {}

  void CheckRoot(const sgf::Node& root) {
    const Key start = reading_.StartKey();
    const Outcome best = reading_.BestAnswer(start);
    EXPECT_NE(best, Outcome::kFails) << reading_.file() << ": black cannot reach the goal";
    // Every empty point a user could try first is answered.
    std::set<std::string> first;
    for (const sgf::Node& child : root.children) first.insert(MoveOf(child));
    for (int index = 0; index < reading_.game().PlayableCount(); ++index) {
      Key next;
      if (!reading_.After(start, index, next)) continue;
      const std::string move = reading_.PointName(index);
      EXPECT_TRUE(first.contains(move))
          << reading_.file() << ": the first move B[" << move << "] ("
          << OutcomeName(reading_.OutcomeOf(next)) << ") is not in the tree";
    }
    BlackTurn(root, start, true, "");
  }

 private:
  std::string Where(const sgf::Node& node, const std::string& line) const {
    return reading_.file() + ":" + std::to_string(node.line) + " (" + line + ")";
  }

  // The children of `node` are black's moves at `position`.
  void BlackTurn(const sgf::Node& node, const Key& position, bool rightLine,
                 const std::string& path) {
    const Outcome best = reading_.BestAnswer(position);
    if (rightLine) {
      std::set<std::string> right;
      for (const sgf::Node& child : node.children)
        if (HasCorrectLeaf(child)) right.insert(MoveOf(child));
      for (const int index : reading_.MovesReaching(position, best)) {
        const std::string move = reading_.PointName(index);
        if (!right.contains(move))
          ADD_FAILURE() << Where(node, path) << ": B[" << move << "] also reaches "
                        << OutcomeName(best) << " but is not a right line";
      }
    }
    for (const sgf::Node& child : node.children) {
      const std::string line = path.empty() ? MoveOf(child) : path + " " + MoveOf(child);
      Key after;
      if (!Move(child, position, line, after)) continue;
      const Outcome outcome = reading_.OutcomeOf(after);
      const bool right = HasCorrectLeaf(child);
      const bool shouldBeRight = best != Outcome::kFails && outcome == best;
      EXPECT_EQ(right, shouldBeRight)
          << Where(child, line) << ": the tree calls this line " << (right ? "right" : "wrong")
          << ", but it reaches " << OutcomeName(outcome) << " where the best is "
          << OutcomeName(best);
      WhiteTurn(child, after, outcome, best, right, line);
    }
  }

  // `node` is black's move that led to `position`, white to move, with that `outcome`; `best` is
  // what black could have reached with its move.
  void WhiteTurn(const sgf::Node& node, const Key& position, Outcome outcome, Outcome best,
                 bool right, const std::string& path) {
    const bool over = reading_.game().TargetTaken(position.stones);
    if (node.children.empty()) {
      if (right)
        CheckEnd(node, path, true, outcome);
      else if (!over)
        ADD_FAILURE() << Where(node, path) << ": a wrong move without white's refutation";
      return;
    }
    if (over) ADD_FAILURE() << Where(node, path) << ": the line goes on after the capture";
    if (right && outcome == Outcome::kUnconditional) CheckDefences(node, position, path);
    const Outcome strongest = reading_.StrongestReply(position);
    for (const sgf::Node& child : node.children) {
      const std::string line = path + " " + MoveOf(child);
      Key after;
      if (!Move(child, position, line, after)) continue;
      const Outcome reached = reading_.OutcomeOf(after);
      if (right) {
        EXPECT_TRUE(HasCorrectLeaf(child))
            << Where(child, line) << ": a white reply without a right answer";
      } else {
        EXPECT_EQ(reached, strongest)
            << Where(child, line) << ": not white's best refutation: it leaves "
            << OutcomeName(reached) << ", the best reply leaves " << OutcomeName(strongest);
        if (best != Outcome::kFails) {
          EXPECT_LT(reached, best) << Where(child, line) << ": the refutation leaves black "
                                   << OutcomeName(reached) << ", the best result there is";
        }
        if (child.children.empty()) CheckEnd(child, line, false, reached);
      }
      BlackTurn(child, after, right, line);
    }
  }

  // After a right black move: each defence black must answer with one of a few moves is there.
  void CheckDefences(const sgf::Node& node, const Key& position, const std::string& path) {
    std::set<std::string> present;
    for (const sgf::Node& child : node.children) present.insert(MoveOf(child));
    for (const ProblemReading::Defence& defence : reading_.DefencesThatMatter(position)) {
      if (present.contains(reading_.PointName(defence.move))) continue;
      std::string answers;
      for (const int answer : defence.answers) answers += " " + reading_.PointName(answer);
      ADD_FAILURE() << Where(node, path) << ": the defence W[" << reading_.PointName(defence.move)
                    << "] leaves black only" << answers << " and is not in the tree";
    }
  }

  void CheckEnd(const sgf::Node& node, const std::string& line, bool right, Outcome outcome) {
    const std::string words = EndWords(reading_.kill(), right, outcome);
    const std::string comment = CommentOf(node);
    const bool starts = comment.compare(0, words.size(), words) == 0;
    const std::string rest = starts ? comment.substr(words.size()) : std::string();
    EXPECT_TRUE(starts && (rest.empty() || rest.compare(0, 2, "; ") == 0))
        << Where(node, line) << ": the end reaches " << OutcomeName(outcome) << " and must say \""
        << words << "\" (a reason may follow after \"; \"), not \"" << comment << "\"";
    EXPECT_EQ(MentionsKo(node), outcome == Outcome::kKo)
        << Where(node, line) << ": the comment \"" << comment << "\" must speak of a ko exactly "
        << "where the outcome is one";
  }

  bool Move(const sgf::Node& node, const Key& before, const std::string& line, Key& after) {
    const std::string move = MoveOf(node);
    sgf::Point point;
    if (!sgf::ParsePoint(move, point)) {
      ADD_FAILURE() << Where(node, line) << ": a pass or no move; the tree plays stones only";
      return false;
    }
    const int index = reading_.game().IndexOf(point);
    if (index < 0) {
      ADD_FAILURE() << Where(node, line) << ": the move lies outside the enclosed corner";
      return false;
    }
    const bool black = node.Find("B") != nullptr;
    if (black != (before.toMove == kBlack) || !reading_.After(before, index, after)) {
      ADD_FAILURE() << Where(node, line) << ": not a legal move";
      return false;
    }
    return true;
  }

  ProblemReading& reading_;
};

class ExhaustiveReading : public testing::TestWithParam<std::string> {};

TEST_P(ExhaustiveReading, ConfirmsEveryNodeOfTheTree) {
  const std::string file = GetParam();
  std::vector<std::string> faults;
  const std::map<std::string, OwlTarget> targets = ReadOwlTargets(faults);
  const auto target = targets.find(file);
  ASSERT_NE(target, targets.end()) << file << " has no line in owl_targets.txt";
  sgf::Node root;
  ASSERT_TRUE(ParseProblem(file, root));
  ProblemReading reading(file, root, target->second);
  const std::string unreadable = reading.Unreadable();
  ASSERT_TRUE(unreadable.empty()) << file << ": " << unreadable;
  reading.Solve();
  TreeCheck(reading).CheckRoot(root);
}

INSTANTIATE_TEST_SUITE_P(Collection, ExhaustiveReading, testing::ValuesIn(ProblemFiles()),
                         ParameterName);

// The checks above run once a problem: a collection that lost its files must not pass them empty.
TEST(Collection, HoldsEveryProblemTheTrainerCarries) {
  EXPECT_EQ(ProblemFiles().size(), static_cast<std::size_t>(kProblemCount))
      << "problems/collection must hold the trainer's " << kProblemCount << " problems";
}

}  // namespace
}  // namespace tanvorell::collection_check
