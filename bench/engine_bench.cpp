// The board engine's costs: one move inside a real game, and a takeback (a replay of the whole
// record) at two depths; each with drawing off and on a headless screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "app/problem_board.h"
#include "platform/drawing/screen.h"
#include "platform/windows/window_state.h"

namespace tanvorell {
namespace {

// A legal 100-move game on the 19 x 19 board, fought in the top-left corner so that groups
// form, join and are captured (38 stones taken by 10 moves).
constexpr char kGame[] =
    "DIGIABCIBCADBDDGEHDCGEHCAEDEFDBIBHHGIHCAHHAHACBAAFIDEBGCCBGHHDAAGFIFCEHBEEIABECCEFFFFCA"
    "GEAFBFHIEBFDFGBGDCDIGDHFEFAEDFIDDCGCFBGIBBBECEIHFAIAHGAHIFGFEFBDBADGGIIHEHADAFBFDGAHAFFF"
    "AAGCHEBGBEAFCEBAHBGCEABAF";
constexpr int kGameMoves = (sizeof kGame - 1) / 2;
static_assert(kGameMoves == 100);
constexpr int kPlayedMoves = 60;  // the stretch one move is measured in

BoardPoint GameMove(int index) {
  return {LetterToCoordinate(kGame[2 * index]), LetterToCoordinate(kGame[2 * index + 1])};
}

// A 19 x 19 section, and for drawing a main window on a headless 176 x 220 screen.
struct BenchBoard {
  explicit BenchBoard(bool draw) {
    platform::SetUpScreen(176, 220);
    board = std::make_unique<ProblemBoard>();
    board->columnsShown = 19;
    board->rowsShown = 19;
    if (draw) {
      window.kind = platform::WindowKind::TopLevel;
      window.visible = true;
      window.alive = true;
      window.frame = {0, platform::kStatusBarHeight, 176, 220 - platform::kSoftKeyBarHeight};
      window.client = window.frame;
      board->mainWindow = &window;
    }
    board->ResetPosition(false);
  }

  // Plays the first `count` moves of the game; false when one is refused.
  bool PlayGame(int count) {
    board->ResetPosition(false);
    for (int i = 0; i < count; ++i)
      if (!board->PlayMove(GameMove(i), false)) return false;
    return true;
  }

  platform::Window window;
  std::unique_ptr<ProblemBoard> board;
};

void BM_PlayMove(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  BenchBoard bench(draw);
  if (!bench.PlayGame(kGameMoves)) {
    state.SkipWithError("the game has an illegal move");
    return;
  }
  bench.board->ResetPosition(false);
  int next = 0;
  for (auto _ : state) {
    if (next == kPlayedMoves) {
      state.PauseTiming();
      bench.board->ResetPosition(false);
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bench.board->PlayMove(GameMove(next), draw));
    ++next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayMove)->ArgName("draw")->Arg(0)->Arg(1);

void BM_TakeBackMove(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  const bool draw = state.range(1) != 0;
  BenchBoard bench(draw);
  if (!bench.PlayGame(moves)) {
    state.SkipWithError("the game has an illegal move");
    return;
  }
  const BoardPoint last = GameMove(moves - 1);
  for (auto _ : state) {
    bench.board->TakeBackMove();
    state.PauseTiming();
    bench.board->PlayMove(last, false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TakeBackMove)->ArgNames({"moves", "draw"})->ArgsProduct({{20, 100}, {0, 1}});

}  // namespace
}  // namespace tanvorell
