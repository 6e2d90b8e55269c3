#include "shell/state_json.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/drawing/screen.h"
#include "shell/shell_statics.h"
#include "tests/support/scenario_json.h"

namespace tanvorell {
namespace {

using scenario::JsonValue;

class StateJson : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUpScreen(176, 220);
    ConstructStatics();
  }
  void TearDown() override { DestroyStatics(); }

  static JsonValue Written() {
    std::FILE* file = std::tmpfile();
    WriteStateJson(TheProblemBoard(), file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    JsonValue value;
    std::string error;
    EXPECT_TRUE(scenario::ParseJson(text, value, error)) << error << "\n" << text;
    return value;
  }
};

TEST_F(StateJson, FreshObject_EncodesItsStartValues) {
  const JsonValue state = Written();
  EXPECT_EQ(state["viewWidth"].Int(), 176);
  EXPECT_EQ(state["viewHeight"].Int(), 176);
  EXPECT_EQ(state["lastMove"][0].Int(), 0);
  EXPECT_EQ(state["cursor"][1].Int(), 1);
  EXPECT_EQ(state["toMove"].Int(), 1);
  EXPECT_EQ(state["studyMode"].kind, JsonValue::Kind::Bool);
  EXPECT_TRUE(state["soundOn"].boolean);
  EXPECT_FALSE(state["problemLoaded"].boolean);
  EXPECT_EQ(state["moveRecord"].text, "");
  EXPECT_TRUE(state["visited"].items.empty());
  EXPECT_EQ(state["currentProblem"].Int(), 1);
  EXPECT_EQ(state["problemCount"].Int(), 15);
}

TEST_F(StateJson, Grids_AreIndexedColumnFirst) {
  ProblemBoard& board = TheProblemBoard();
  board.colourGrid[3][5] = -1;
  board.labelGrid[20][0] = 9;
  const JsonValue state = Written();
  EXPECT_EQ(state["colourGrid"][3][5].Int(), -1);
  EXPECT_EQ(state["colourGrid"][5][3].Int(), 0);
  EXPECT_EQ(state["labelGrid"][20][0].Int(), 9);
}

TEST_F(StateJson, Texts_AreEscapedAndBoundedByTheirBuffers) {
  ProblemBoard& board = TheProblemBoard();
  std::strcpy(board.setupText, "a\"b\\c\x01\xC8|");
  // No terminator anywhere in the buffer: the text is the whole buffer, no byte beyond.
  std::memset(board.treeText, 'Q', sizeof board.treeText);
  const JsonValue state = Written();
  EXPECT_EQ(state["setupText"].text, "a\"b\\c\x01\xC8|");
  EXPECT_EQ(state["treeText"].text, std::string(sizeof board.treeText, 'Q'));
}

TEST_F(StateJson, Visited_HoldsOneFlagPerNodeWithinItsArray) {
  ProblemBoard& board = TheProblemBoard();
  board.visited[1] = 1;
  struct Case {
    int nodeCount;
    std::size_t flags;
  };
  for (const Case c : {Case{3, 3}, Case{0, 0}, Case{-4, 0}, Case{501, 500}}) {
    board.nodeCount = c.nodeCount;
    const JsonValue state = Written();
    EXPECT_EQ(state["visited"].items.size(), c.flags) << c.nodeCount;
    if (c.flags > 1) {
      EXPECT_EQ(state["visited"][1].Int(), 1);
    }
  }
}

}  // namespace
}  // namespace tanvorell
