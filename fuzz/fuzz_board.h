// A fresh application object on a headless screen with a main window, for the fuzz targets
// that play on a board: each input starts from a newly built object, so that one input never
// depends on the ones before it.
#pragma once

#include "app/problem_board.h"
#include "platform/windows/window_state.h"

namespace tanvorell::fuzz {

// Built in static storage, as the program builds its object: a fresh heap block for every input
// would cost the sanitizer's allocator new pages each time.
struct FuzzBoard {
  FuzzBoard(int screenWidth, int screenHeight);
  ~FuzzBoard();
  FuzzBoard(const FuzzBoard&) = delete;
  FuzzBoard& operator=(const FuzzBoard&) = delete;
  platform::Window window;
  ProblemBoard* board;
};

// Sets up both screens' fonts once; call from LLVMFuzzerInitialize.
void PrepareDevice();

// Stops the run with a crash that libFuzzer reports, when a rule of the position is broken:
// border cells not 0, or a move record whose length does not match the move number.
void CheckPosition(const ProblemBoard& board);

}  // namespace tanvorell::fuzz
