// The trainer's handling of one input on the running program (headless device, waits taking no
// time): the message sent to the main window's procedure, with the paint it asks for done
// outside the measurement unless the case says so. Screen 176 x 220 and 240 x 320.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/windows/window_manager.h"
#include "platform/windows/windowing.h"
#include "shell/command_ids.h"
#include "shell/shell_statics.h"
#include "tests/support/inprocess_solver.h"
#include "tests/support/inprocess_trainer.h"

namespace tanvorell {
namespace {

using Body = void (*)(benchmark::State& state);

// Runs `body` inside the running trainer, once start-up has loaded and painted problem 1.
void InTrainer(benchmark::State& state, Body body) {
  struct Context {
    benchmark::State& state;
    Body body;
  } context{state, body};
  inprocess::TemporaryHome home;
  inprocess::TrainerSetup setup;
  setup.screenWidth = static_cast<int>(state.range(0));
  setup.screenHeight = static_cast<int>(state.range(1));
  setup.home = home.Path();
  inprocess::RunTrainer(
      setup,
      [](void* opaque) {
        auto& run = *static_cast<Context*>(opaque);
        run.body(run.state);
        return false;
      },
      &context);
}

void Send(std::uint32_t message, std::uint32_t first, std::uint32_t second = 0) {
  platform::SendMessage(platform::MainWindow(), message, first, second);
}
void Key(int code) {
  Send(platform::kMsgKeyDown, static_cast<std::uint32_t>(code));
}
// The pending paint, as the message loop would send it next.
void PaintNow() {
  platform::UpdateWindow(platform::MainWindow());
}

bool GoToProblemWithTree(int number) {
  ProblemBoard& board = TheProblemBoard();
  board.GoToProblem(number);
  PaintNow();
  return board.nodeCount >= 2 && inprocess::WinningChild(board, 0) != 0;
}

// From the start of the problem, plays the correct line (replies included) up to the user
// move whose answer ends it; leaves the cursor on that move. False when that move is a pass,
// which no key plays.
bool PlayUpToJudgedMove() {
  ProblemBoard& board = TheProblemBoard();
  board.LoadProblem();
  for (int moves = 0; moves < kMaxNodes; ++moves) {
    const int child = inprocess::WinningChild(board, board.currentNode);
    if (child == 0) break;
    const BoardPoint move = board.NodeMove(child);
    const bool judged = !board.HasChild(child) || !board.HasChild(child + 1);
    if (judged) {
      board.cursor = move;
      PaintNow();
      return !IsPassPoint(move);
    }
    board.PlayUserMove(IsPassPoint(move) ? kPassPoint : move);
  }
  PaintNow();
  return true;
}

// Runs `measured` on each problem's deepest position before a judgement: the correct line
// played up to the user move whose answer ends it, the cursor on that move. The position is
// set up again, outside the measurement, before every run.
void AtJudgedMove(benchmark::State& state, void (*measured)()) {
  if (!GoToProblemWithTree(static_cast<int>(state.range(2)))) {
    state.SkipWithError("no problem with a correct line at this number");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!PlayUpToJudgedMove()) {
      state.SkipWithError("the correct line ends with a pass");
      break;
    }
    state.ResumeTiming();
    measured();
  }
}

// Key 13 on the move that ends a correct line: the move, the reply after its pause, the
// judgement with its banner and sound, and the paint of the banner strip that follows.
void BM_KeyActionAnswerAndJudgement(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    AtJudgedMove(state, [] {
      Key(platform::kKeyAction);
      PaintNow();
    });
    ProblemBoard& board = TheProblemBoard();
    if (!board.solved && !board.nextVariationPending)
      state.SkipWithError("the line was not judged");
  });
}

// Key 1 there: the takeback of the last reply and the move it answered, replaying the rest.
void BM_KeyTakeBack(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) { AtJudgedMove(state, [] { Key('1'); }); });
}

// The hint there: the marks are drawn, the half second passes at once, the marks are erased.
void BM_KeyHint(benchmark::State& state) {
  InTrainer(state,
            [](benchmark::State& state) { AtJudgedMove(state, [] { Key(platform::kKeyStar); }); });
}

// An arrow key: the cursor steps and the two points are drawn.
void BM_KeyArrow(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    int step = 0;
    for (auto _ : state) Key(++step % 8 < 4 ? platform::kKeyRight : platform::kKeyLeft);
  });
}

// Key 13 off the tree: the stone, its sound and the failure banner; a restart between.
void BM_KeyActionFailure(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    ProblemBoard& board = TheProblemBoard();
    for (auto _ : state) {
      state.PauseTiming();
      board.LoadProblem();
      board.cursor = {board.columnsShown, board.rowsShown};
      PaintNow();
      state.ResumeTiming();
      Key(platform::kKeyAction);
    }
    if (!board.failed) state.SkipWithError("the move was not judged a failure");
  });
}

// A stylus move over the board: the cursor shape is chosen.
void BM_StylusMove(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    int x = 0;
    for (auto _ : state) {
      x = (x + 7) % 150;
      Send(platform::kMsgStylusMove, 0, static_cast<std::uint32_t>(x | (40 << 16)));
    }
  });
}

// Restart (#), Next problem, and study mode on and off: each asks for a full repaint, which is
// measured by the paint benchmarks, not here.
void BM_KeyRestart(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    for (auto _ : state) {
      Key(platform::kKeyPound);
      state.PauseTiming();
      PaintNow();
      state.ResumeTiming();
    }
  });
}

void BM_CommandNextProblem(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    for (auto _ : state) {
      Send(platform::kMsgCommand, kCommandNextProblem);
      state.PauseTiming();
      PaintNow();
      state.ResumeTiming();
    }
  });
}

void BM_KeyStudyMode(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    for (auto _ : state) {
      Key('0');
      state.PauseTiming();
      PaintNow();
      state.ResumeTiming();
    }
  });
}

// LoadStoredProblem of one problem: copy, unpack, decode, node table, reset (the paint it asks
// for is not part of it).
void BM_LoadEachStoredProblem(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    ProblemBoard& board = TheProblemBoard();
    board.currentProblem = static_cast<int>(state.range(2));
    for (auto _ : state) board.LoadStoredProblem();
    if (board.nodeCount < 2) state.SetLabel("empty entry");
  });
}

// The paint request after a load: the whole board, as the message loop sends it.
void BM_PaintAfterLoad(benchmark::State& state) {
  InTrainer(state, [](benchmark::State& state) {
    ProblemBoard& board = TheProblemBoard();
    for (auto _ : state) {
      state.PauseTiming();
      board.LoadProblem();
      state.ResumeTiming();
      PaintNow();
    }
  });
}

void Screens(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"w", "h"})->Args({176, 220})->Args({240, 320});
}

// Each run of these sets its position up outside the measurement, which takes far longer than
// the run: a shorter measuring time keeps the whole set within minutes.
void ScreensAndProblems(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"w", "h", "problem"})->MinTime(0.05);
  for (const auto& screen : {std::pair{176, 220}, std::pair{240, 320}})
    for (int problem = 1; problem <= kProblemCount; ++problem)
      benchmark->Args({screen.first, screen.second, problem});
}

void Problems(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"w", "h", "problem"});
  for (int problem = 1; problem <= kProblemCount; ++problem) benchmark->Args({176, 220, problem});
}

BENCHMARK(BM_LoadEachStoredProblem)->Apply(Problems);
BENCHMARK(BM_KeyActionAnswerAndJudgement)->Apply(ScreensAndProblems);
BENCHMARK(BM_KeyActionFailure)->Apply(Screens)->MinTime(0.1);
BENCHMARK(BM_KeyArrow)->Apply(Screens);
BENCHMARK(BM_KeyTakeBack)->Apply(ScreensAndProblems);
BENCHMARK(BM_KeyHint)->Apply(ScreensAndProblems);
BENCHMARK(BM_StylusMove)->Apply(Screens);
BENCHMARK(BM_KeyRestart)->Apply(Screens)->MinTime(0.1);
BENCHMARK(BM_CommandNextProblem)->Apply(Screens)->MinTime(0.1);
BENCHMARK(BM_KeyStudyMode)->Apply(Screens)->MinTime(0.1);
BENCHMARK(BM_PaintAfterLoad)->Apply(Screens)->MinTime(0.1);

}  // namespace
}  // namespace tanvorell
