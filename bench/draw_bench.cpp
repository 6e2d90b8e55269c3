// A full repaint of the board on both device screens, with a realistic position.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/problem_board.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/windows/window_state.h"

namespace {

struct BenchDevice {
  BenchDevice(int width, int height) {
    platform::SetUpScreen(width, height);
    platform::LoadDefaultFont();
    window.kind = platform::WindowKind::TopLevel;
    window.client = {0, platform::kStatusBarHeight, width, height - platform::kSoftKeyBarHeight};
    board = std::make_unique<tanvorell::ProblemBoard>();
    board->mainWindow = &window;
    board->successText = u"Success";
    board->continueText = u"Press #";
    // A dozen stones around a corner, as a problem shows them.
    const tanvorell::BoardPoint black[] = {{3, 2}, {4, 2}, {5, 3}, {5, 4}, {2, 4}, {4, 4}};
    const tanvorell::BoardPoint white[] = {{2, 2}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {3, 4}};
    for (const auto point : black) board->colourGrid[point.column][point.row] = tanvorell::kBlack;
    for (const auto point : white) board->colourGrid[point.column][point.row] = tanvorell::kWhite;
    board->lastMove = {4, 4};
    board->cursor = {6, 5};
  }
  void InvalidateAll() {
    window.needsPaint = true;
    window.updateRegion = {0, 0, window.client.right - window.client.left,
                           window.client.bottom - window.client.top};
  }
  platform::Window window;
  std::unique_ptr<tanvorell::ProblemBoard> board;
};

void BM_PaintWindow(benchmark::State& state) {
  BenchDevice device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    device.InvalidateAll();
    device.board->PaintWindow(&device.window);
    benchmark::DoNotOptimize(platform::DeviceFramebuffer().pixels[0]);
  }
}
BENCHMARK(BM_PaintWindow)->Args({176, 220})->Args({240, 320});

void BM_DrawBoardAndBanner(benchmark::State& state) {
  BenchDevice device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    platform::DrawContext* context = platform::GetDrawContext(&device.window);
    device.board->DrawBoard(context);
    device.board->DrawSuccessBanner(context);
    platform::ReleaseDrawContext(&device.window, context);
    benchmark::DoNotOptimize(platform::DeviceFramebuffer().pixels[0]);
  }
}
BENCHMARK(BM_DrawBoardAndBanner)->Args({176, 220})->Args({240, 320});

}  // namespace
