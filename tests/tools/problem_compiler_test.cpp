#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/problem_compiler.h"
#include "tools/problem_record.h"

namespace tanvorell::tools {
namespace {

struct Texts {
  int width = 0, height = 0;
  std::string setup, tree;
};

// Compiles without the engine's checks; the structural faults must be none.
Texts Compiled(const std::string& sgf) {
  CompiledProblem problem;
  std::vector<sgf::Fault> faults;
  EXPECT_TRUE(CompileProblem(sgf, problem, faults)) << sgf;
  for (const sgf::Fault& fault : faults)
    ADD_FAILURE() << sgf << "\n" << fault.line << ":" << fault.column << ": " << fault.message;
  return {problem.width, problem.height, SetupTextOf(problem), TreeTextOf(problem)};
}

// "cb" mirrored on a board of `size` lines.
std::string Mirrored(const std::string& point, bool columns, bool rows, int size) {
  std::string result = point;
  if (columns) result[0] = static_cast<char>('a' + size - 1 - (point[0] - 'a'));
  if (rows) result[1] = static_cast<char>('a' + size - 1 - (point[1] - 'a'));
  return result;
}

TEST(CompileProblem, ProblemForWhiteIsCompiledWithColoursSwapped) {
  const std::string expectedSetup = "DD CC|", expectedTree = "00000~1EC0 ~2FC1 ~1AA0 ~";
  for (const std::string& sgf : {
           std::string("(;SZ[19]PL[W]AB[cc]AW[dd](;W[ec];B[fc]C[RIGHT])(;W[aa]))"),
           std::string("(;SZ[19]AB[cc]AW[dd](;W[ec];B[fc]C[RIGHT])(;W[aa]))"),
       }) {
    const Texts texts = Compiled(sgf);
    EXPECT_EQ(texts.setup, expectedSetup) << sgf;
    EXPECT_EQ(texts.tree, expectedTree) << sgf;
  }
}

TEST(CompileProblem, ProblemInAnyCornerIsTurnedToTheTopLeft) {
  const std::vector<std::string> black = {"bc", "cc"}, white = {"cb", "db"};
  const std::vector<std::string> moves = {"ab", "bb"};
  auto sgf = [&](bool columns, bool rows, int size) {
    std::string text = "(;SZ[" + std::to_string(size) + "]AB";
    for (const auto& p : black) text += "[" + Mirrored(p, columns, rows, size) + "]";
    text += "AW";
    for (const auto& p : white) text += "[" + Mirrored(p, columns, rows, size) + "]";
    text += ";B[" + Mirrored(moves[0], columns, rows, size) + "];W[" +
            Mirrored(moves[1], columns, rows, size) + "]C[RIGHT])";
    return text;
  };
  const Texts topLeft = Compiled(sgf(false, false, 19));
  EXPECT_EQ(topLeft.setup, "BCCC CBDB|");
  EXPECT_EQ(topLeft.tree, "00000~1AB0 ~2BB1 ~");
  EXPECT_EQ(topLeft.width, 5);
  EXPECT_EQ(topLeft.height, 4);
  for (int size : {19, 13, 9})
    for (bool columns : {false, true})
      for (bool rows : {false, true}) {
        const Texts turned = Compiled(sgf(columns, rows, size));
        EXPECT_EQ(turned.setup, topLeft.setup) << sgf(columns, rows, size);
        EXPECT_EQ(turned.tree, topLeft.tree) << sgf(columns, rows, size);
        EXPECT_EQ(turned.width, topLeft.width) << sgf(columns, rows, size);
        EXPECT_EQ(turned.height, topLeft.height) << sgf(columns, rows, size);
      }
}

TEST(CompileProblem, SectionIsTheStonesBoxPlusOneLineOrTheView) {
  struct Case {
    std::string sgf;
    int width, height;
  };
  const Case cases[] = {
      {"(;AB[aa];B[ba]C[RIGHT])", 3, 3},                 // at least 3
      {"(;AB[aa]AW[fb];B[bg]C[RIGHT])", 7, 8},           // moves count too
      {"(;AB[aa]AW[sa];B[ab]C[RIGHT])", 19, 3},          // at most 19
      {"(;VW[aa:ii]AB[aa];B[ba]C[RIGHT])", 9, 9},        // VW given
      {"(;VW[ab][hc]AB[aa];B[ba]C[RIGHT])", 8, 3},       // VW as a point list
      {"(;VW[]AB[cc];B[ba]C[RIGHT])", 4, 4},             // VW[] is no view
      {"(;VW[kk:ss]AB[rr]AW[qr];B[sr]C[RIGHT])", 9, 9},  // turned with the stones
  };
  for (const Case& c : cases) {
    const Texts texts = Compiled(c.sgf);
    EXPECT_EQ(texts.width, c.width) << c.sgf;
    EXPECT_EQ(texts.height, c.height) << c.sgf;
  }
}

TEST(CompileProblem, CorrectEndsAreMarkedLeaves) {
  struct Case {
    std::string leaf;
    bool correct;
  };
  const Case cases[] = {
      {"C[RIGHT]", true},   {"C[Right: lives]", true},
      {"C[correct]", true}, {"C[  CORRECT!]", true},
      {"TE[1]", true},      {"GB[1]", true},
      {"C[wrong]", false},  {"C[Not right]", false},
      {"GW[1]", false},     {"", false},
  };
  for (const Case& c : cases) {
    const std::string sgf = "(;AB[cc](;B[bb]" + c.leaf + ")(;B[ab]C[RIGHT]))";
    const Texts texts = Compiled(sgf);
    EXPECT_EQ(texts.tree, std::string("00000~1BB") + (c.correct ? '1' : '0') + " ~1AB1 ~") << sgf;
  }
  // Only leaves carry the flag; for a problem given for white, GW marks the user's success.
  EXPECT_EQ(Compiled("(;AB[cc];B[bb]C[RIGHT];W[ab]C[RIGHT])").tree, "00000~1BB0 ~2AB1 ~");
  EXPECT_EQ(Compiled("(;PL[W]AB[cc];W[bb]GW[1])").tree, "00000~1BB1 ~");
}

TEST(CompileProblem, PassesAndExplicitDepths) {
  const Texts texts = Compiled("(;AB[cc](;B[];W[tt];B[bb]C[RIGHT])(;B[aa]))");
  EXPECT_EQ(texts.tree, "00000~1TT0 ~2TT0 ~3BB1 ~1AA0 ~");
}

TEST(CompileProblem, NameFromGameName) {
  CompiledProblem problem;
  std::vector<sgf::Fault> faults;
  ASSERT_TRUE(CompileProblem("(;GN[Life \\] and death]AB[cc];B[bb]C[RIGHT])", problem, faults));
  EXPECT_EQ(problem.name, "Life ] and death");
}

TEST(CheckProblem, EveryFaultIsReportedWithItsPlace) {
  struct Case {
    std::string name, sgf, message;
    int line, column;
  };
  std::string manyNodes = "(;AB[cc]";
  for (int i = 0; i < 499; ++i) manyNodes += i == 0 ? "(;B[aa]C[RIGHT])" : "\n(;B[aa])";
  manyNodes += ")";
  // 78 moves without a capture: black fills rows 1 to 3, white rows 10 to 12.
  std::string deepLine = "(;AB[sp]";
  for (int k = 0; k < 78; ++k) {
    const int i = k / 2;
    const char column = static_cast<char>('a' + i % 19);
    const char row = static_cast<char>('a' + i / 19 + (k % 2 == 0 ? 0 : 9));
    deepLine +=
        std::string(k == 77 ? "\n" : "") + (k % 2 == 0 ? ";B[" : ";W[") + column + row + "]";
  }
  deepLine += "C[RIGHT])";
  const Case cases[] = {
      {"malformed", "(;AB[cc];B[aa]C[RIGHT]", "missing ')'", 1, 1},
      {"setup off the board", "(;SZ[9]AB[cc]\nAW[jj];B[aa]C[RIGHT])", "jj is off the 9 x 9 board",
       2, 1},
      {"move off the board", "(;SZ[9]AB[cc];B[ja]C[RIGHT])", "off the 9 x 9 board", 1, 15},
      {"no point", "(;AB[cc];B[a]C[RIGHT])", "B[a] is not a point", 1, 10},
      {"wrong colour", "(;AB[cc];B[aa]\n;B[bb]C[RIGHT])", "a B move at depth 2", 2, 2},
      {"both colours", "(;AB[cc];B[aa]W[bb]C[RIGHT])", "both a B and a W move", 1, 15},
      {"no move", "(;AB[cc];C[RIGHT])", "a node without a move", 1, 9},
      {"setup in the tree", "(;AB[cc];B[aa]AW[bb]C[RIGHT])", "AW inside the tree", 1, 15},
      {"move in the root", "(;AB[cc]B[aa];W[bb];B[ab]C[RIGHT])", "the root node holds a move", 1,
       9},
      {"occupied", "(;AB[cc]\n;B[cc]C[RIGHT])", "illegal move cc at depth 1: the point is taken", 2,
       2},
      {"suicide", "(;AW[ba][ab]\n;B[aa]C[RIGHT])", "illegal move aa at depth 1: suicide", 2, 2},
      {"too many nodes", manyNodes, "more than 499 nodes", 499, 3},
      {"too deep", deepLine, "deeper than 77 moves", 2, 2},
      {"too many setup stones", "(;AB[aa:ss]AW[aa]C[x];B[aa]C[RIGHT])",
       "more than 361 setup stones", 1, 12},
      {"too many of one colour", "(;AB[aa:ss];B[aa]C[RIGHT])",
       "more than 255 setup stones of one colour", 1, 3},
      {"point twice", "(;AB[cc][dd]\nAW[cc];B[aa]C[RIGHT])", "setup point cc given twice", 2, 1},
      {"setup without liberty", "(;AB[aa]AW[ab][ba];B[cc]C[RIGHT])",
       "the setup group of aa has no liberty", 1, 3},
      {"no correct end", "(;AB[cc](;B[aa])(;B[bb]C[wrong]))", "no correct end", 1, 2},
      {"tenuki block taken", "(;AB[aa]AW[qq:ss]\n;B[]C[RIGHT])",
       "a pass in a tree whose tenuki block", 2, 2},
      {"outside the view", "(;VW[aa:cc]AB[dd];B[aa]C[RIGHT])", "dd lies outside the view VW", 1,
       12},
      {"board too large", "(;SZ[21];B[aa]C[RIGHT])", "at most 19 x 19", 1, 3},
      {"board of one line", "(;SZ[1];B[aa]C[RIGHT])", "SZ[1]: the board must be at least 3 x 3", 1,
       3},
      {"board of two lines", "(;AB[aa]\nSZ[2:5];B[ab]C[RIGHT])", "at least 3 x 3", 2, 1},
      {"second board size", "(;SZ[19][3];B[aa]C[RIGHT])", "SZ takes one value, not 2", 1, 3},
      {"second move", "(;AB[cc]\n;B[ba][zz]C[RIGHT])", "B takes one value, not 2", 2, 2},
      {"no player", "(;PL[X]AB[cc];B[aa]C[RIGHT])", "PL[X] names no player", 1, 3},
      {"second player", "(;PL[B][W]AB[cc];B[aa]C[RIGHT])", "PL takes one value", 1, 3},
      {"rectangle off the board", "(;SZ[9]AB[aa:jj];B[bb]C[RIGHT])",
       "AB[aa:jj]: jj is off the 9 x 9 board", 1, 8},
  };
  for (const Case& c : cases) {
    CompiledProblem problem;
    std::vector<sgf::Fault> faults;
    EXPECT_FALSE(CompileAndCheckProblem(c.sgf, problem, faults)) << c.name;
    bool found = false;
    for (const sgf::Fault& fault : faults) {
      if (fault.message.find(c.message) == std::string::npos) continue;
      found = true;
      EXPECT_EQ(fault.line, c.line) << c.name << ": " << fault.message;
      EXPECT_EQ(fault.column, c.column) << c.name << ": " << fault.message;
    }
    std::string all;
    for (const sgf::Fault& fault : faults)
      all += "\n  " + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " +
             fault.message;
    EXPECT_TRUE(found) << c.name << ": expected \"" << c.message << "\", got" << all;
  }
}

// A value is one fault however many points it names, and no text makes the faults or the work
// grow beyond one per value.
TEST(CheckProblem, OneFaultPerBadValue) {
  struct Case {
    std::string value;
    std::size_t faults;
  };
  const Case cases[] = {
      {"[aA:ZZ]", 1},      // a rectangle off the board
      {"[cc]", 1},         // a point given again
      {"[a\xc3\xa9]", 1},  // no point
  };
  for (const Case& c : cases) {
    std::string text = "(;AB[aa:cs]AW";
    for (int i = 0; i < 300; ++i) text += c.value;
    text += ";B[tt]C[RIGHT])";
    CompiledProblem problem;
    std::vector<sgf::Fault> faults;
    CompileProblem(text, problem, faults);
    std::size_t ofTheValues = 0;
    for (const sgf::Fault& fault : faults)
      ofTheValues += fault.message.starts_with("AW") || fault.message.starts_with("setup point");
    EXPECT_EQ(ofTheValues, 300 * c.faults) << c.value;
    EXPECT_LT(faults.size(), 310u) << c.value;
  }
  // A rectangle whose six points are all given before is one fault.
  CompiledProblem problem;
  std::vector<sgf::Fault> faults;
  CompileProblem("(;AB[aa:cs]AW[ab:cd];B[tt]C[RIGHT])", problem, faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].message, "setup point ab given twice");
}

// The reader and the compiler walk the deepest tree the reader takes without running out of
// stack (the sanitizers' larger frames included): nested variations and one long sequence.
TEST(CheckProblem, DeepestTreeTheReaderTakes) {
  constexpr int kDeepest = 2000;
  std::string nested = "(;AB[cc]";
  std::string sequence = "(;AB[cc]";
  for (int i = 1; i < kDeepest; ++i) {
    nested += i % 2 != 0 ? "(;B[aa]" : "(;W[bb]";
    sequence += i % 2 != 0 ? ";B[aa]" : ";W[bb]";
  }
  nested += std::string(kDeepest - 1, ')') + ")";
  sequence += ")";
  for (const std::string& text : {nested, sequence}) {
    CompiledProblem problem;
    std::vector<sgf::Fault> faults;
    ASSERT_TRUE(CompileProblem(text, problem, faults));
    bool tooDeep = false;
    for (const sgf::Fault& fault : faults)
      tooDeep = tooDeep || fault.message.find("deeper than 77") != std::string::npos;
    EXPECT_TRUE(tooDeep);
  }
  // One node more is a fault of the reader.
  CompiledProblem problem;
  std::vector<sgf::Fault> faults;
  EXPECT_FALSE(
      CompileProblem(sequence.substr(0, sequence.size() - 1) + ";B[aa])", problem, faults));
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.back().message.find("deeper than 2000 nodes"), std::string::npos);
}

TEST(CheckProblem, ValidProblemsHaveNoFault) {
  for (const std::string sgf : {
           "(;FF[4]GM[1]SZ[19]AB[cc]AW[dd](;B[ec];W[fc]C[RIGHT])(;B[aa]))",
           // a capture, then a move on the captured stone's point
           "(;AW[aa]AB[ba];B[ab];W[cc];B[aa]C[RIGHT])",
           // a pass shown on the free tenuki point
           "(;AB[cc]AW[dc](;B[];W[bb];B[cb]C[RIGHT])(;B[cb]C[RIGHT]))",
       }) {
    CompiledProblem problem;
    std::vector<sgf::Fault> faults;
    EXPECT_TRUE(CompileAndCheckProblem(sgf, problem, faults)) << sgf;
    for (const sgf::Fault& fault : faults)
      ADD_FAILURE() << sgf << "\n" << fault.line << ":" << fault.column << ": " << fault.message;
  }
}

}  // namespace
}  // namespace tanvorell::tools
