// Group labels: every stone carries the label of its group, so that liberties can be counted
// per label in one pass over the section instead of by a search from each stone.
#include "app/problem_board.h"
#include "engine/shown_section.h"

namespace tanvorell {

namespace {

// The smallest label that no on-board point carries. Empty points, and the point being
// labelled, carry 0, so the result is at least 1; W x H points leave one of 0 .. 361 free.
std::int32_t SmallestFreeLabel(const ProblemBoard& board) {
  bool carried[kLabelCounters] = {};
  const int w = ShownColumns(board);
  const int h = ShownRows(board);
  for (int x = 1; x <= w; ++x) {
    for (int y = 1; y <= h; ++y) {
      const std::int32_t label = board.labelGrid[x][y];
      if (label >= 0 && label < kLabelCounters) carried[label] = true;
    }
  }
  std::int32_t label = 0;
  while (label < kLabelCounters - 1 && carried[label]) ++label;
  return label;
}

}  // namespace

void ProblemBoard::AssignGroupLabel(StoneColour colour, BoardPoint point) {
  const int x = point.column;
  const int y = point.row;
  if (!IsOnBoard(point)) return;  // only stones inside the section carry labels
  // Fixed order: it decides which group's label a joining stone keeps.
  const BoardPoint neighbours[4] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};

  const BoardPoint* first = nullptr;
  for (const BoardPoint& n : neighbours) {
    if (StoneColourOf(colourGrid[n.column][n.row]) == colour) {
      first = &n;
      break;
    }
  }
  if (first == nullptr) {
    labelGrid[x][y] = SmallestFreeLabel(*this);
    return;
  }

  const std::int32_t label = labelGrid[first->column][first->row];
  labelGrid[x][y] = label;
  for (const BoardPoint& n : neighbours) {
    if (StoneColourOf(colourGrid[n.column][n.row]) != colour) continue;
    // Read now: an earlier merge may already have given this neighbour the label.
    const std::int32_t neighbourLabel = labelGrid[n.column][n.row];
    if (neighbourLabel != label) RelabelGroup(neighbourLabel, label);
  }
}

void ProblemBoard::RelabelGroup(std::int32_t oldLabel, std::int32_t newLabel) {
  const int w = ShownColumns(*this);
  const int h = ShownRows(*this);
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= h; ++y)
      if (labelGrid[x][y] == oldLabel) labelGrid[x][y] = newLabel;
}

void ProblemBoard::SetBorder(std::int32_t value) {
  for (int i = 0; i < kGridSize; ++i) {
    colourGrid[0][i] = value;
    colourGrid[kGridSize - 1][i] = value;
    colourGrid[i][0] = value;
    colourGrid[i][kGridSize - 1] = value;
  }
}

}  // namespace tanvorell
