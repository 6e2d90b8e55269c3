#include "tests/solving/solving_test_board.h"

#include <cstring>

#include "platform/base/effects_log.h"
#include "platform/drawing/screen.h"
#include "platform/system/backend.h"
#include "shell/resources.h"

namespace tanvorell::solving_test {

namespace {

// The backend's hooks are plain functions, so the frames and the window live here.
std::vector<ShownFrame> capturedFrames;
const platform::Window* capturedWindow = nullptr;
bool refuseWaves = false;

void CaptureFrame(std::string event) {
  if (capturedWindow == nullptr) return;
  const platform::Framebuffer& screen = platform::DeviceFramebuffer();
  const platform::Rect& client = capturedWindow->client;
  ShownFrame frame;
  frame.event = std::move(event);
  frame.width = client.right - client.left;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x)
      frame.pixels.push_back(screen.pixels[y * screen.width + x]);
  capturedFrames.push_back(std::move(frame));
}

void PresentForTest(const platform::Framebuffer&) {
  CaptureFrame("wait");
}

bool PlayWaveForTest(const std::uint8_t*, std::size_t) {
  if (refuseWaves) return false;
  CaptureFrame("wave");
  return true;
}

}  // namespace

SolvingTest::SolvingTest() : board(*device.board) {
  platform::Backend backend = platform::HeadlessBackend(nullptr);
  backend.present = PresentForTest;
  backend.playWave = PlayWaveForTest;
  platform::UseBackend(backend);
  capturedWindow = &device.window;
  capturedFrames.clear();
  platform::SetProgramResources(&resourceTable);  // the wave sounds
  platform::RecordEffectsInMemory(true);
}

SolvingTest::~SolvingTest() {
  platform::RecordEffectsInMemory(false);
  platform::SetProgramResources(nullptr);
  platform::UseBackend(platform::HeadlessBackend(nullptr));
  capturedWindow = nullptr;
  capturedFrames.clear();
  refuseWaves = false;
}

void SolvingTest::Load(std::string_view sgf, bool check) {
  LoadSgfProblem(board, sgf, check);
  device.PaintAll();
  platform::ClearRecordedEffects();
  capturedFrames.clear();
}

void SolvingTest::PlayLine(std::initializer_list<std::string_view> moves) {
  for (std::string_view move : moves) Play(move);
}

std::string SolvingTest::TakeEffects() {
  std::string effects = platform::RecordedEffects();
  platform::ClearRecordedEffects();
  return effects;
}

void SolvingTest::PutStone(BoardPoint point, StoneColour colour) {
  board.colourGrid[point.column][point.row] = colour;
  board.AssignGroupLabel(colour, point);
}

void SolvingTest::FillTenukiBlock() {
  for (int dx = 0; dx < 3; ++dx)
    for (int dy = 0; dy < 3; ++dy)
      PutStone({board.columnsShown - dx, board.rowsShown - dy}, kBlack);
}

const std::vector<ShownFrame>& SolvingTest::Frames() const {
  return capturedFrames;
}
void SolvingTest::ClearFrames() {
  capturedFrames.clear();
}

std::uint32_t SolvingTest::ClientPixel(const ShownFrame* frame, int x, int y) const {
  if (frame == nullptr) return device.ClientPixel(x, y);
  if (x < 0 || y < 0 || x >= frame->width ||
      y >= static_cast<int>(frame->pixels.size()) / frame->width) {
    return TestDevice::kOutside;
  }
  return frame->Pixel(x, y);
}

SolvingTest::Look SolvingTest::PointLook(BoardPoint point, const ShownFrame* frame) const {
  // Off the centre, clear of the grid lines and of the last-move mark, inside a stone or a hint.
  const int offset = board.stoneRadius / 2;
  const std::uint32_t pixel =
      ClientPixel(frame, board.ColumnToX(point.column) - offset, board.RowToY(point.row) - offset);
  switch (pixel) {
    case kYellowPixel:
      return Look::Empty;
    case kBlackPixel:
      return Look::Black;
    case kWhitePixel:
      return Look::White;
    case kGreenPixel:
      return Look::HintMark;
    default:
      return Look::Other;
  }
}

bool SolvingTest::HasCursorFrame(BoardPoint point, const ShownFrame* frame) const {
  const int px = board.ColumnToX(point.column);
  const int py = board.RowToY(point.row);
  const int r = board.stoneRadius;
  // The frame's left and right columns, away from the grid line through the centre.
  return ClientPixel(frame, px - r, py + 1) == kRedPixel &&
         ClientPixel(frame, px + r - 1, py - 1) == kRedPixel;
}

bool SolvingTest::HasLastMoveMark(BoardPoint point) const {
  const int px = board.ColumnToX(point.column);
  const int py = board.RowToY(point.row);
  for (int x = px - 2; x < px + 2; ++x)
    for (int y = py - 2; y < py + 2; ++y)
      if (device.ClientPixel(x, y) == kRedPixel) return true;
  return false;
}

bool SolvingTest::BannerHalfHasText(int half, const ShownFrame* frame) const {
  // The banner texts are centred; the middle of the strip is clear of the tenuki block.
  const int top = board.viewHeight - 32 + 16 * half;
  const int middle = board.viewWidth / 2;
  for (int y = top; y < top + 16; ++y)
    for (int x = middle - 24; x < middle + 24; ++x)
      if (ClientPixel(frame, x, y) == kWhitePixel) return true;
  return false;
}

void SolvingTest::RefuseWaves(bool refuse) {
  refuseWaves = refuse;
}

std::string PathMismatch(const ProblemBoard& board) {
  const int recordedMoves = static_cast<int>(std::strlen(board.moveRecord)) / 2;
  if (board.currentDepth != board.nodeDepth[board.currentNode]) {
    return "currentDepth " + std::to_string(board.currentDepth) + " is not the depth of node " +
           std::to_string(board.currentNode);
  }
  if (board.currentDepth > recordedMoves) {
    return "currentDepth " + std::to_string(board.currentDepth) + " exceeds the " +
           std::to_string(recordedMoves) + " recorded moves";
  }
  int node = board.currentNode;
  for (int depth = board.currentDepth; depth >= 1; --depth) {
    const BoardPoint recorded{LetterToCoordinate(board.moveRecord[2 * (depth - 1)]),
                              LetterToCoordinate(board.moveRecord[2 * (depth - 1) + 1])};
    const BoardPoint move = board.NodeMove(node);
    const bool inTenukiBlock =
        recorded.column > board.columnsShown - 3 && recorded.column <= board.columnsShown &&
        recorded.row > board.rowsShown - 3 && recorded.row <= board.rowsShown;
    const bool matches =
        IsPassPoint(move) ? IsPassPoint(recorded) || inTenukiBlock : recorded == move;
    if (!matches) {
      return "move " + std::to_string(depth) + " of record " + board.moveRecord +
             " is not the move of node " + std::to_string(node);
    }
    int parent = node - 1;
    while (parent >= 0 && board.nodeDepth[parent] != depth - 1) --parent;
    if (parent < 0) return "node " + std::to_string(node) + " has no parent";
    node = parent;
  }
  if (node != 0) return "the path does not start at the root";
  return {};
}

}  // namespace tanvorell::solving_test
