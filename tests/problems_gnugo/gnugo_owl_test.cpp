// GNU Go's owl reading as an independent reader of the built-in problems: every first move of a
// problem's tree must reach the problem's goal when the tree calls it right, and fail when the
// tree calls it wrong. The group at stake of each problem is named in owl_targets.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/problems_gnugo/collection_files.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tools/sgf.h"

namespace tanvorell::collection_check {
namespace {

namespace fs = std::filesystem;

struct FirstMove {
  std::string point;  // SGF letters
  bool correct = false;
  bool resultIsKo = false;  // a right move's right ends, or a wrong move's refutation, say ko
  int line = 0;
};

bool RightEndSaysKo(const sgf::Node& node) {
  if (node.children.empty()) return HasCorrectLeaf(node) && MentionsKo(node);
  return std::any_of(node.children.begin(), node.children.end(), RightEndSaysKo);
}

std::vector<FirstMove> FirstMovesOf(const sgf::Node& root) {
  std::vector<FirstMove> moves;
  for (const sgf::Node& child : root.children) {
    const bool correct = HasCorrectLeaf(child);
    moves.push_back(
        {MoveOf(child), correct, correct ? RightEndSaysKo(child) : MentionsKo(child), child.line});
  }
  return moves;
}

// The root's setup alone, for GNU Go's loadsgf.
std::string SetupRecord(const sgf::Node& root) {
  std::string record = "(;FF[4]GM[1]SZ[19]PL[B]";
  for (const char* name : {"AB", "AW"}) {
    const std::vector<sgf::Point> stones = SetupStones(root, name);
    if (stones.empty()) continue;
    record += name;
    for (const sgf::Point point : stones) record += "[" + sgf::PointValue(point) + "]";
  }
  return record + ")\n";
}

std::string FindGnuGo() {
  std::vector<fs::path> folders;
  if (const char* path = std::getenv("PATH")) {
    std::istringstream parts(path);
    for (std::string folder; std::getline(parts, folder, ':');)
      if (!folder.empty()) folders.emplace_back(folder);
  }
  folders.emplace_back("/usr/games");  // where Debian puts it, often not on the PATH
  for (const fs::path& folder : folders) {
    std::error_code error;
    if (fs::is_regular_file(folder / "gnugo", error)) return (folder / "gnugo").string();
  }
  return {};
}

// Runs one GTP session and returns its responses in order: "= ..." or "? ..." each.
std::vector<std::string> RunGtp(const std::string& gnugo, const std::vector<std::string>& commands,
                                const fs::path& folder) {
  const fs::path input = folder / "commands.gtp", output = folder / "responses.txt";
  {
    std::ofstream out(input);
    for (const std::string& command : commands) out << command << "\n";
    out << "quit\n";
  }
  const std::string call = "\"" + gnugo + "\" --mode gtp --level 10 --gtp-input \"" +
                           input.string() + "\" > \"" + output.string() + "\" 2>&1";
  std::vector<std::string> responses;
  if (std::system(call.c_str()) != 0) return responses;
  std::istringstream lines(support::ReadFile(output));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && (line[0] == '=' || line[0] == '?')) responses.push_back(line);
  return responses;
}

class GnuGoOwl : public testing::TestWithParam<std::string> {};

TEST_P(GnuGoOwl, AgreesWithEveryFirstMove) {
  const std::string file = GetParam();
  std::vector<std::string> faults;
  const std::map<std::string, OwlTarget> targets = ReadOwlTargets(faults);
  const auto target = targets.find(file);
  ASSERT_NE(target, targets.end()) << file << " has no line in owl_targets.txt";
  sgf::Node root;
  ASSERT_TRUE(ParseProblem(file, root));
  const std::vector<FirstMove> moves = FirstMovesOf(root);
  ASSERT_FALSE(moves.empty()) << file << " has no first move";

  const std::string gnugo = FindGnuGo();
  if (gnugo.empty()) GTEST_SKIP() << "gnugo is not installed; scripts/install-deps.sh installs it";

  const bool kill = target->second.goal == "kill";
  const std::string& vertex = target->second.vertex;
  // A private folder for this problem's files.
  const support::TemporaryFolder scratch("owl-" + fs::path(file).stem().string());
  const fs::path setup = fs::path(scratch.Path()) / "setup.sgf";
  std::ofstream(setup) << SetupRecord(root);

  std::vector<std::string> commands = {"loadsgf " + setup.string(), "color " + vertex};
  for (const FirstMove& move : moves)
    commands.push_back(std::string(kill ? "owl_does_attack " : "owl_does_defend ") +
                       GtpVertex(move.point) + " " + vertex);
  const std::vector<std::string> responses = RunGtp(gnugo, commands, scratch.Path());
  ASSERT_EQ(responses.size(), commands.size() + 1)
      << file << ": gnugo did not answer every command";
  ASSERT_EQ(responses[0].substr(0, 1), "=") << file << ": loadsgf: " << responses[0];
  EXPECT_EQ(responses[1], kill ? "= white" : "= black")
      << file << ": " << vertex << " must hold a stone of the group at stake";

  for (std::size_t i = 0; i < moves.size(); ++i) {
    const FirstMove& move = moves[i];
    std::istringstream words(responses[i + 2]);
    std::string mark;
    int result = -1;
    words >> mark >> result;
    // 2 and 3 are GNU Go's ko results; they stand for a ko only where the line says ko: a right
    // move whose best result is a ko, a wrong move that leaves white a ko.
    const bool ko = result == 2 || result == 3;
    const bool agrees = (move.correct ? result == 1 : result == 0) || (ko && move.resultIsKo);
    EXPECT_TRUE(agrees) << file << ":" << move.line << ": the tree calls B[" << move.point << "] "
                        << (move.correct ? "right" : "wrong") << ", gnugo answers "
                        << commands[i + 2] << " with \"" << responses[i + 2] << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Collection, GnuGoOwl, testing::ValuesIn(ProblemFiles()), ParameterName);

// The expectations and the problems must name each other exactly once, with the goal that the
// problem's own comment gives.
TEST(OwlTargets, NameEveryProblemWithItsGoal) {
  std::vector<std::string> faults;
  const std::map<std::string, OwlTarget> targets = ReadOwlTargets(faults);
  for (const std::string& fault : faults) ADD_FAILURE() << "malformed line " << fault;
  const std::vector<std::string> files = ProblemFiles();
  for (const std::string& file : files) {
    const auto target = targets.find(file);
    if (target == targets.end()) {
      ADD_FAILURE() << file << " has no line in owl_targets.txt";
      continue;
    }
    sgf::Node root;
    ASSERT_TRUE(ParseProblem(file, root));
    std::string goal = CommentOf(root);
    std::transform(goal.begin(), goal.end(), goal.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    EXPECT_NE(goal.find("black to " + target->second.goal), std::string::npos)
        << file << ": the comment \"" << CommentOf(root) << "\" does not say black to "
        << target->second.goal;
  }
  for (const auto& [file, target] : targets)
    EXPECT_NE(std::find(files.begin(), files.end(), file), files.end())
        << "owl_targets.txt names " << file << ", which is not in problems/collection";
}

}  // namespace
}  // namespace tanvorell::collection_check
