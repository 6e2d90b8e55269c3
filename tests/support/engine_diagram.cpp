#include "tests/support/engine_diagram.h"

#include <cstring>
#include <ostream>

#include "platform/drawing/screen.h"

namespace tanvorell::engine_test {

namespace {

std::unique_ptr<ProblemBoard> MakeBoard() {
  platform::SetUpScreen(176, 220);
  return std::make_unique<ProblemBoard>();
}

void PrintGrid(const Grid& grid, std::ostream* out) {
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) *out << ' ' << grid[column][row];
    *out << '\n';
  }
}

}  // namespace

std::string Diagram(std::string_view picture) {
  std::string result;
  std::string row;
  for (const char c : picture) {
    if (c == '\n') {
      if (!row.empty()) result += row + '\n';
      row.clear();
    } else if (c != ' ' && c != '\t' && c != '\r') {
      row += c;
    }
  }
  if (!row.empty()) result += row + '\n';
  return result;
}

std::string SetupTextFor(std::string_view picture) {
  std::string black;
  std::string white;
  int row = 1;
  int column = 1;
  for (const char c : Diagram(picture)) {
    if (c == '\n') {
      ++row;
      column = 1;
      continue;
    }
    if (c == 'X' || c == 'O') {
      std::string& run = c == 'X' ? black : white;
      run += CoordinateToLetter(column);
      run += CoordinateToLetter(row);
    }
    ++column;
  }
  return black + ' ' + white;
}

std::string SetupTextOf(std::initializer_list<BoardPoint> black,
                        std::initializer_list<BoardPoint> white) {
  std::string setup;
  for (const BoardPoint point : black)
    setup += {CoordinateToLetter(point.column), CoordinateToLetter(point.row)};
  setup += ' ';
  for (const BoardPoint point : white)
    setup += {CoordinateToLetter(point.column), CoordinateToLetter(point.row)};
  return setup;
}

void SetUpFromSetupText(ProblemBoard& board, int columns, int rows, std::string_view setupPart) {
  board.columnsShown = columns;
  board.rowsShown = rows;
  const std::string setup = std::string(setupPart) + '|';
  if (setup.size() >= sizeof board.setupText) {
    ADD_FAILURE() << "setup text too long for the board: " << setup.size();
    return;
  }
  std::memset(board.setupText, 0, sizeof board.setupText);
  std::memcpy(board.setupText, setup.c_str(), setup.size() + 1);
  board.setupStart = board.setupText;
  board.setupLength = static_cast<std::int32_t>(setupPart.size());
  board.ResetPosition(false);
}

void SetUpPosition(ProblemBoard& board, int columns, int rows, std::string_view picture) {
  SetUpFromSetupText(board, columns, rows, SetupTextFor(picture));
}

std::string ShowBoard(const ProblemBoard& board) {
  std::string result;
  for (int row = 1; row <= board.rowsShown; ++row) {
    for (int column = 1; column <= board.columnsShown; ++column) {
      const std::int32_t value = board.colourGrid[column][row];
      result += value == kBlack ? 'X' : value == kWhite ? 'O' : value == 0 ? '.' : '?';
    }
    result += '\n';
  }
  return result;
}

bool PositionSnapshot::operator==(const PositionSnapshot& other) const {
  return lastMove == other.lastMove && toMove == other.toMove && moveNumber == other.moveNumber &&
         std::memcmp(labelGrid, other.labelGrid, sizeof labelGrid) == 0 &&
         std::memcmp(colourGrid, other.colourGrid, sizeof colourGrid) == 0 &&
         capturedByLastMove == other.capturedByLastMove && moveRecord == other.moveRecord;
}

PositionSnapshot Snapshot(const ProblemBoard& board) {
  PositionSnapshot snapshot;
  snapshot.lastMove = board.lastMove;
  snapshot.toMove = board.toMove;
  snapshot.moveNumber = board.moveNumber;
  std::memcpy(snapshot.labelGrid, board.labelGrid, sizeof snapshot.labelGrid);
  std::memcpy(snapshot.colourGrid, board.colourGrid, sizeof snapshot.colourGrid);
  snapshot.capturedByLastMove = board.capturedByLastMove;
  snapshot.moveRecord.assign(board.moveRecord, strnlen(board.moveRecord, kMoveRecordSize));
  return snapshot;
}

void PrintTo(const PositionSnapshot& snapshot, std::ostream* out) {
  *out << "lastMove (" << snapshot.lastMove.column << ", " << snapshot.lastMove.row << ") toMove "
       << snapshot.toMove << " moveNumber " << snapshot.moveNumber << " capturedByLastMove "
       << snapshot.capturedByLastMove << " moveRecord \"" << snapshot.moveRecord
       << "\"\ncolourGrid by rows:\n";
  PrintGrid(snapshot.colourGrid, out);
  *out << "labelGrid by rows:\n";
  PrintGrid(snapshot.labelGrid, out);
}

std::string BorderFault(const ProblemBoard& board) {
  for (int i = 0; i < kGridSize; ++i) {
    const BoardPoint cells[4] = {{0, i}, {kGridSize - 1, i}, {i, 0}, {i, kGridSize - 1}};
    for (const BoardPoint cell : cells) {
      if (board.colourGrid[cell.column][cell.row] != 0)
        return "border cell (" + std::to_string(cell.column) + ", " + std::to_string(cell.row) +
               ") holds " + std::to_string(board.colourGrid[cell.column][cell.row]);
    }
  }
  return "";
}

EngineTest::EngineTest() : owner(MakeBoard()), board(*owner) {}

}  // namespace tanvorell::engine_test
