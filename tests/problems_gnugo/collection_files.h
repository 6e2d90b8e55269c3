// The built-in problems as the independent checks read them: the SGF files of
// problems/collection, the group at stake of each from owl_targets.txt, and which lines of a
// tree are right, read as the problem compiler reads them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/sgf.h"

namespace tanvorell::collection_check {

// The problem files in collection order, e.g. "01-straight-three.sgf".
std::vector<std::string> ProblemFiles();

std::string ReadCollectionFile(const std::string& name);

// One line of owl_targets.txt: "<file> kill|live <GTP vertex of a stone of the group>", and
// optionally "unread=ab,cd": first moves after which GNU Go's owl reads a ko or a seki as an
// outright result, left to the exact reading alone.
struct OwlTarget {
  std::string goal;                 // "kill": a white group, "live": a black group
  std::string vertex;               // "B18"
  std::vector<std::string> unread;  // SGF points
};

// Malformed lines are appended to `faults`.
std::map<std::string, OwlTarget> ReadOwlTargets(std::vector<std::string>& faults);

// The number of working answers up to which a reply must be in the problem's tree: the file's
// "few-answers=N" in tree_writing.txt, else `otherwise`.
int FewAnswersOf(const std::string& file, int otherwise);
// The file's "replies=N" in tree_writing.txt, else `otherwise`.
int RepliesOf(const std::string& file, int otherwise);
// The file's "later-replies=N", else `otherwise`.
int LaterRepliesOf(const std::string& file, int otherwise);

// The file parsed; a failed parse is a test failure.
bool ParseProblem(const std::string& file, sgf::Node& root);

std::string CommentOf(const sgf::Node& node);

// A node whose subtree ends in a correct leaf: the user can reach a right end through it.
bool HasCorrectLeaf(const sgf::Node& node);

// Some comment in the subtree speaks of a ko.
bool MentionsKo(const sgf::Node& node);

// The node's move ("B" or "W" value), empty for none or a pass.
std::string MoveOf(const sgf::Node& node);

// The root's setup stones of one colour ("AB" or "AW"), point lists expanded.
std::vector<sgf::Point> SetupStones(const sgf::Node& root, const char* name);

// "B18" as a point (column and row from 1 at the top-left); false when it is not a vertex.
bool VertexToPoint(const std::string& vertex, sgf::Point& point);

// "ab" on a 19 x 19 board is "A18": columns skip the letter I, rows count from the bottom.
std::string GtpVertex(const std::string& point);

// "Problem01_straight_three" for the parameterised tests.
std::string ParameterName(const testing::TestParamInfo<std::string>& info);

}  // namespace tanvorell::collection_check
