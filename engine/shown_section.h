// The shown section as the engine walks it: columnsShown by rowsShown, never past the grids.
#pragma once

#include "app/problem_board.h"

namespace tanvorell {

// The point just past a shown line is still a grid cell.
inline constexpr int kLabelCounters = kLargestBoardSide * kLargestBoardSide + 1;  // labels 0 .. 361

// The geometry keeps both in 1 .. 19; the clamp keeps every scan inside the grids regardless.
inline int ShownColumns(const ProblemBoard& board) {
  return board.columnsShown < 0                   ? 0
         : board.columnsShown > kLargestBoardSide ? kLargestBoardSide
                                                  : board.columnsShown;
}
inline int ShownRows(const ProblemBoard& board) {
  return board.rowsShown < 0                   ? 0
         : board.rowsShown > kLargestBoardSide ? kLargestBoardSide
                                               : board.rowsShown;
}

inline bool IsStoneValue(std::int32_t value) {
  return value % 2 != 0;
}

}  // namespace tanvorell
