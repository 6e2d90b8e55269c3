// Start-up, the stored problem number, the end of the run and the single running copy.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scenario_play.h"
#include "tests/support/scenario_runner.h"

namespace tanvorell::scenario {
namespace {

TEST(StartUp_WithoutStore, ShowsProblemOneAfterPaintingTheEmptyBoard) {
  TrainerHome home;
  const TrainerRun run = RunTrainer(home, "");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(run.state["currentProblem"].Int(), 1);
  EXPECT_TRUE(run.state["problemLoaded"].boolean);
  EXPECT_TRUE(run.state["soundOn"].boolean);
  EXPECT_EQ(run.state["problemCount"].Int(), 15);

  // The window is painted once, empty, before the Replay posted at start loads the problem and
  // asks for the repaint that shows it.
  const auto lines = run.EffectLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "paint");
  EXPECT_EQ(lines[1].rfind("invalidate ", 0), 0u) << lines[1];
  EXPECT_EQ(run.EffectsStartingWith("store ").size(), 1u);
  EXPECT_EQ(lines.back(), "store CurrentProblemNo 1");
}

TEST(StateDump_ListsTheFieldsInOrder, WithTheirEncodings) {
  TrainerHome home;
  const TrainerRun run = RunTrainer(home, "");
  const std::vector<std::string> expected = {"viewWidth",
                                             "viewHeight",
                                             "boardAreaHeight",
                                             "originX",
                                             "originY",
                                             "studyMode",
                                             "stoneRadius",
                                             "cellSize",
                                             "columnsShown",
                                             "rowsShown",
                                             "lastMove",
                                             "toMove",
                                             "moveNumber",
                                             "cursor",
                                             "labelGrid",
                                             "colourGrid",
                                             "capturedByLastMove",
                                             "moveRecord",
                                             "setupLength",
                                             "problemWidth",
                                             "problemHeight",
                                             "nodeCount",
                                             "visited",
                                             "currentNode",
                                             "currentDepth",
                                             "savedNode",
                                             "nextVariationNode",
                                             "offTree",
                                             "setupText",
                                             "treeText",
                                             "solved",
                                             "failed",
                                             "nextVariationPending",
                                             "soundOn",
                                             "problemLoaded",
                                             "currentProblem",
                                             "problemCount"};
  EXPECT_EQ(run.state.Keys(), expected);
  const JsonValue& grid = run.state["colourGrid"];
  ASSERT_EQ(grid.items.size(), 21u);
  for (const JsonValue& column : grid.items) EXPECT_EQ(column.items.size(), 21u);
  EXPECT_EQ(run.state["cursor"].items.size(), 2u);
  EXPECT_EQ(run.state["studyMode"].kind, JsonValue::Kind::Bool);
  EXPECT_EQ(run.state["visited"].items.size(),
            static_cast<std::size_t>(run.state["nodeCount"].Int()));
  EXPECT_EQ(run.state["treeText"].text.rfind("00000~", 0), 0u);
}

TEST(StoredNumber_ChosenInOneRun, IsShownAtTheNextStart) {
  TrainerHome home;
  // Quit from the menu ends the loop; lines after it are not read.
  const TrainerRun first =
      RunTrainer(home, SelectProblemLines("7") + "command 102\ncommand 40005\n");
  EXPECT_EQ(first.exitStatus, 0) << first.errors;
  EXPECT_EQ(first.state["currentProblem"].Int(), 7);
  EXPECT_EQ(first.EffectsStartingWith("store "),
            std::vector<std::string>{"store CurrentProblemNo 7"});

  const TrainerRun second = RunTrainer(home, "");
  EXPECT_EQ(second.state["currentProblem"].Int(), 7);
  EXPECT_TRUE(second.state["problemLoaded"].boolean);
}

TEST(StoredNumber_NineStartsAtNine, AndOkFromThePlatformEndsTheRun) {
  TrainerHome home;
  RunTrainer(home, SelectProblemLines("9"));
  // The store as the program left it is the one the other tests write for themselves.
  const std::string written = ReadFile(home.Path("registry"));
  TrainerHome other;
  WriteStoredProblemNumber(other, 9);
  EXPECT_EQ(written, ReadFile(other.Path("registry")));

  // Command 1 closes the program: what follows is not read.
  const TrainerRun run = RunTrainer(home, "command 1\ncommand 40005\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.state["currentProblem"].Int(), 9);
  EXPECT_EQ(run.EffectsStartingWith("store "),
            std::vector<std::string>{"store CurrentProblemNo 9"});
}

TEST(StoredNumber_OutOfRange, ZeroAndFortyStartAtOne) {
  for (int stored : {0, 40}) {
    SCOPED_TRACE(stored);
    TrainerHome home;
    WriteStoredProblemNumber(home, stored);
    const TrainerRun run = RunTrainer(home, "");
    EXPECT_EQ(run.state["currentProblem"].Int(), 1);
    EXPECT_TRUE(run.state["problemLoaded"].boolean);
  }
}

TEST(StoredNumber_Negative, ShowsNoProblemAndNextCountsUpToOne) {
  TrainerHome home;
  WriteStoredProblemNumber(home, -2);
  TrainerSession session(home);
  JsonValue state = session.State();
  EXPECT_EQ(state["currentProblem"].Int(), -2);
  EXPECT_FALSE(state["problemLoaded"].boolean);
  EXPECT_EQ(state["nodeCount"].Int(), 0);

  for (int expected : {-1, 0}) {
    session.Send("command 40005");
    state = session.State();
    EXPECT_EQ(state["currentProblem"].Int(), expected);
    EXPECT_FALSE(state["problemLoaded"].boolean);
  }
  session.Send("command 40005");
  state = session.State();
  EXPECT_EQ(state["currentProblem"].Int(), 1);
  EXPECT_TRUE(state["problemLoaded"].boolean);
  EXPECT_EQ(session.Finish(), 0);
}

TEST(StoredNumber_Negative, SelectLoadsAProblemDirectly) {
  TrainerHome home;
  WriteStoredProblemNumber(home, -5);
  const TrainerRun run = RunTrainer(home, SelectProblemLines("4"));
  EXPECT_EQ(run.state["currentProblem"].Int(), 4);
  EXPECT_TRUE(run.state["problemLoaded"].boolean);
}

TEST(SecondCopy_WithTheSameHome, EndsAtOnceAndLeavesTheFirstRunning) {
  TrainerHome home;
  TrainerSession first(home);
  first.Send(SelectProblemLines("3"));
  ASSERT_EQ(first.State()["currentProblem"].Int(), 3);

  const TrainerRun second = RunTrainer(home, SelectProblemLines("8"));
  EXPECT_EQ(second.exitStatus, 0) << second.errors;
  // It found the running copy's window at once (no search pauses) and never reached its
  // message loop: no window, no problem, nothing stored.
  EXPECT_TRUE(second.EffectsStartingWith("wait ").empty()) << second.effects;
  EXPECT_TRUE(second.EffectsStartingWith("store ").empty()) << second.effects;
  EXPECT_TRUE(second.EffectsStartingWith("paint").empty()) << second.effects;

  first.Send("command 40005");
  EXPECT_EQ(first.State()["currentProblem"].Int(), 4);
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_NE(first.Effects().find("store CurrentProblemNo 4"), std::string::npos);
}

// The copy that holds the lock cannot be reached: five tries, then one line and status 3; the
// run never started, so it stores nothing and writes no log.
TEST(RunningCopyLock_HeldWithoutAWindow, GivesUpAfterFiveSearches) {
  TrainerHome home;
  const TrainerRun run = RunTrainerWhileLockIsHeld(home, SelectProblemLines("8"));
  EXPECT_EQ(run.exitStatus, 3) << run.errors;
  EXPECT_NE(run.errors.find("cannot be reached in '" + home.Path("run") + "' after 5 tries"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_EQ(run.EffectLines(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(home.Path("registry")));
}

}  // namespace
}  // namespace tanvorell::scenario
