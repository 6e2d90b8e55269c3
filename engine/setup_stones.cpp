// Placing a problem's setup stones: "black pairs, one space, white pairs", no rules applied.
#include "app/problem_board.h"
#include "engine/shown_section.h"

namespace tanvorell {

namespace {

// The setup part is read up to its length, and never past a terminator within it.
int ReadableSetupLength(const char* text, int length) {
  int readable = 0;
  while (readable < length && text[readable] != '\0') ++readable;
  return readable;
}

void PlaceRun(ProblemBoard& board, const char* run, int length, StoneColour colour) {
  // A run of odd length is damaged as a whole: its pairs cannot be trusted.
  if (length <= 0 || length % 2 != 0) return;
  for (int i = 0; i < length; i += 2) {
    const BoardPoint point{LetterToCoordinate(run[i]), LetterToCoordinate(run[i + 1])};
    if (!board.IsOnBoard(point)) continue;
    board.colourGrid[point.column][point.row] = colour;
    board.AssignGroupLabel(colour, point);
  }
}

}  // namespace

void ProblemBoard::PlaceSetupStones() {
  if (setupStart == nullptr || setupLength <= 0) return;
  const int length = ReadableSetupLength(setupStart, setupLength);
  int space = 0;
  while (space < length && setupStart[space] != ' ') ++space;
  PlaceRun(*this, setupStart, space, kBlack);
  PlaceRun(*this, setupStart + space + 1, length - space - 1, kWhite);
}

}  // namespace tanvorell
