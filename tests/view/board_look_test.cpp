// What the board looks like on the device: grid, star points, stones, marks, study mode.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/drawing/drawing.h"
#include "tests/support/view_test_device.h"

namespace tanvorell {
namespace {

constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kRedPixel = 0xFF0000;
constexpr std::uint32_t kGreenPixel = 0x00FF00;
constexpr std::uint32_t kBluePixel = 0x0000FF;
constexpr std::uint32_t kYellowPixel = 0xFFFF00;
constexpr std::uint32_t kMagentaPixel = 0xFF00FF;

std::string Rows(std::initializer_list<const char*> rows) {
  std::string picture;
  for (const char* row : rows) picture += std::string(row) + '\n';
  return picture;
}

// A context for immediate drawing on the device's main window, released at the end of scope.
class Drawing {
 public:
  explicit Drawing(TestDevice& device)
      : window_(&device.window), context_(platform::GetDrawContext(window_)) {}
  ~Drawing() { platform::ReleaseDrawContext(window_, context_); }
  operator platform::DrawContext*() const { return context_; }

 private:
  platform::Window* window_;
  platform::DrawContext* context_;
};

void FitTo(ProblemBoard& board, int width, int height) {
  board.problemWidth = width;
  board.problemHeight = height;
  board.FitBoardToView();
}

int CountPixels(const TestDevice& device, std::uint32_t colour) {
  int count = 0;
  for (int y = 0; y < device.board->viewHeight; ++y)
    for (int x = 0; x < device.board->viewWidth; ++x)
      count += device.ClientPixel(x, y) == colour ? 1 : 0;
  return count;
}

TEST(BoardLook, EmptyCornerPointsDrawOnlyInwardStubs) {
  TestDevice device;  // cell 12, radius 5
  device.FillClient();
  device.board->DrawEmptyPoint(Drawing(device), {1, 1});
  EXPECT_EQ(device.ClientPicture(0, 0, 12, 12), Rows({"yyyyyyyyyy..",  //
                                                      "yyyyyyyyyy..",  //
                                                      "yyyyyyyyyy..",  //
                                                      "yyyyyyyyyy..",  //
                                                      "yyyyyyyyyy..",  //
                                                      "yyyyykkkkkk.",  //
                                                      "yyyyykyyyy..",  //
                                                      "yyyyykyyyy..",  //
                                                      "yyyyykyyyy..",  //
                                                      "yyyyykyyyy..",  //
                                                      ".....k......",  //
                                                      "............"}));

  FitTo(*device.board, 19, 19);  // cell 9, radius 3; (19, 19) has its centre at (165, 165)
  device.FillClient();
  device.board->DrawEmptyPoint(Drawing(device), {19, 19});
  // The stubs end at the centre, and a polyline leaves out its last pixel: the centre too.
  EXPECT_EQ(device.ClientPicture(160, 160, 170, 170), Rows({"..........",  //
                                                            ".....k....",  //
                                                            "..yyykyy..",  //
                                                            "..yyykyy..",  //
                                                            "..yyykyy..",  //
                                                            ".kkkkyyy..",  //
                                                            "..yyyyyy..",  //
                                                            "..yyyyyy..",  //
                                                            "..........",  //
                                                            ".........."}));
}

TEST(BoardLook, LinesRunOnPastEdgeOfSmallerSection) {
  TestDevice device;
  FitTo(*device.board, 9, 9);  // cell 18, radius 8, 10 x 10
  ASSERT_EQ(device.board->columnsShown, 10);
  device.FillClient();
  device.board->DrawEmptyPoint(Drawing(device), {10, 9});  // centre (170, 152)
  device.board->DrawEmptyPoint(Drawing(device), {9, 10});  // centre (152, 170)
  // From r + 1 before the centre to the client area's last pixel, past the squares' edge at 178.
  for (int along = 161; along <= 175; ++along) {
    EXPECT_EQ(device.ClientPixel(along, 152), kBlackPixel) << along;
    EXPECT_EQ(device.ClientPixel(152, along), kBlackPixel) << along;
  }
  EXPECT_EQ(device.ClientPixel(160, 152), TestDevice::kSentinel);
  EXPECT_EQ(device.ClientPixel(152, 160), TestDevice::kSentinel);
}

TEST(BoardLook, StarPointBoxDependsOnRadius) {
  struct Case {
    int problemSize;  // 0: as constructed
    int radius;
    std::string picture;  // 7 x 7 around the centre of (4, 4)
  };
  const Case cases[] = {
      // The square reaches only r - 1 = 2 right of and below the centre.
      {19, 3, Rows({"yyykyy.", "yyykyy.", "yykkyy.", "kkkkkkk", "yyykyy.", "yyykyy.", "...k..."})},
      {16, 4, Rows({"yyykyyy", "yyykyyy", "yykkkyy", "kkkbkkk", "yykkkyy", "yyykyyy", "yyykyyy"})},
      {0, 5, Rows({"yyykyyy", "yykkyyy", "ykbbkyy", "kkbbkkk", "yykkyyy", "yyykyyy", "yyykyyy"})},
  };
  for (const Case& c : cases) {
    TestDevice device;
    if (c.problemSize != 0) FitTo(*device.board, c.problemSize, c.problemSize);
    ASSERT_EQ(device.board->stoneRadius, c.radius);
    device.FillClient();
    device.board->DrawEmptyPoint(Drawing(device), {4, 4});
    const int x = device.board->ColumnToX(4);
    const int y = device.board->RowToY(4);
    EXPECT_EQ(device.ClientPicture(x - 3, y - 3, x + 4, y + 4), c.picture) << "radius " << c.radius;
  }
}

TEST(BoardLook, StoneHidesStarPointUntilPointIsEmptyAgain) {
  TestDevice device;  // (4, 4) centred at (41, 41); the star's inside is (40..41, 40..41)
  ProblemBoard& board = *device.board;
  board.colourGrid[4][4] = kBlack;
  board.DrawPoint(Drawing(device), {4, 4});
  EXPECT_EQ(device.ClientPixel(40, 40), kBlackPixel);
  EXPECT_EQ(CountPixels(device, kBluePixel), 0);

  board.colourGrid[4][4] = kWhite;
  board.DrawStone(Drawing(device), {4, 4});
  EXPECT_EQ(device.ClientPixel(40, 40), kWhitePixel);
  EXPECT_EQ(device.ClientPixel(36, 41), kBlackPixel);   // outline
  EXPECT_EQ(device.ClientPixel(36, 36), kYellowPixel);  // box corner outside the stone

  board.colourGrid[4][4] = 0;
  board.DrawPoint(Drawing(device), {4, 4});
  EXPECT_EQ(device.ClientPixel(40, 40), kBluePixel);
  EXPECT_EQ(device.ClientPixel(44, 44), kYellowPixel);
}

TEST(BoardLook, CursorFrameIsSquareOfSideTwiceRadius) {
  TestDevice device;
  device.board->cursor = {5, 5};  // centre (53, 53): frame over 48 .. 57
  device.FillClient();
  device.board->DrawCursor(Drawing(device));
  for (int along = 48; along <= 57; ++along) {
    for (const auto& [x, y] :
         {std::pair{along, 48}, std::pair{along, 57}, std::pair{48, along}, std::pair{57, along}}) {
      EXPECT_EQ(device.ClientPixel(x, y), kRedPixel) << x << "," << y;
    }
  }
  EXPECT_EQ(CountPixels(device, kRedPixel), 36);
}

TEST(BoardLook, LastMoveMarkOnlyForPointInSection) {
  TestDevice device;
  ProblemBoard& board = *device.board;
  board.cursor = {30, 30};  // its red frame off the screen
  board.colourGrid[3][3] = kWhite;
  board.lastMove = {3, 3};  // centre (29, 29): mark box (27, 27, 31, 31)
  device.PaintAll();
  EXPECT_EQ(device.ClientPicture(27, 27, 31, 31), Rows({"wkkw", "krrk", "krrk", "wkkw"}));

  for (const BoardPoint none : {BoardPoint{0, 0}, kPassPoint, BoardPoint{16, 3}}) {
    board.lastMove = none;
    device.PaintAll();
    EXPECT_EQ(CountPixels(device, kRedPixel), 0) << none.column << "," << none.row;
  }
  board.lastMove = {1, 1};  // after a reset
  device.PaintAll();
  EXPECT_EQ(device.ClientPixel(4, 4), kRedPixel);
  EXPECT_EQ(device.ClientPixel(5, 5), kRedPixel);
}

TEST(BoardLook, HintMarkOnEmptyPointWithPenLeftInContext) {
  TestDevice device;
  ProblemBoard& board = *device.board;
  device.PaintAll();
  // (6, 6) is centred at (65, 65): a disc in the box (61, 61, 69, 69).
  board.DrawHintMark(Drawing(device), {6, 6});
  EXPECT_EQ(device.ClientPixel(65, 65), kGreenPixel);
  EXPECT_EQ(device.ClientPixel(61, 65), kBlackPixel);  // the fresh context's pen
  EXPECT_EQ(device.ClientPixel(60, 64), kYellowPixel);

  {
    Drawing drawing(device);
    board.DrawCursor(drawing);  // leaves the red pen selected
    board.DrawHintMark(drawing, {8, 6});
  }
  EXPECT_EQ(device.ClientPixel(89, 65), kGreenPixel);
  EXPECT_EQ(device.ClientPixel(85, 65), kRedPixel);

  // A full repaint takes hints away.
  device.PaintAll();
  EXPECT_EQ(CountPixels(device, kGreenPixel), 0);
}

TEST(BoardLook, HintMarkRefusedOnStoneOrOutsideSection) {
  TestDevice device;
  ProblemBoard& board = *device.board;
  board.colourGrid[6][6] = kBlack;
  device.PaintAll();
  board.DrawHintMark(Drawing(device), {6, 6});
  board.DrawHintMark(Drawing(device), {16, 2});
  board.DrawHintMark(Drawing(device), {0, 2});
  EXPECT_EQ(CountPixels(device, kGreenPixel), 0);
}

TEST(BoardLook, StudyModeDrawsMagentaLinesAndCornerMarker) {
  TestDevice device;
  ProblemBoard& board = *device.board;
  board.cursor = {30, 30};
  board.studyMode = 1;
  device.PaintAll();
  EXPECT_EQ(device.ClientPixel(5, 8), kMagentaPixel);
  EXPECT_EQ(device.ClientPixel(8, 5), kMagentaPixel);
  EXPECT_EQ(device.ClientPixel(40, 39), kBlackPixel);  // star points keep their black outline
  // The marker is part of the background, so the points drawn after it cover what they reach:
  // on the 12-pixel cell the square of (15, 15) covers it all.
  EXPECT_EQ(CountPixels(device, kRedPixel), 0);

  // Drawn alone, its legs lie on row H and column W, just outside the client area, and its
  // slanted side runs from (170, 176) to (176, 170).
  device.FillClient();
  board.DrawBoardBackground(Drawing(device));
  for (int step = 1; step <= 5; ++step) {
    EXPECT_EQ(device.ClientPixel(170 + step, 176 - step), kRedPixel) << step;
  }
  EXPECT_EQ(CountPixels(device, kRedPixel), 5);

  board.studyMode = 0;
  device.PaintAll();
  EXPECT_EQ(device.ClientPixel(5, 8), kBlackPixel);
  EXPECT_EQ(CountPixels(device, kMagentaPixel), 0);
  EXPECT_EQ(CountPixels(device, kRedPixel), 0);

  // With the 9-pixel cell the last squares end at 168 and the marker shows in a full repaint.
  board.studyMode = 1;
  FitTo(board, 19, 19);
  device.PaintAll();
  EXPECT_EQ(CountPixels(device, kRedPixel), 5);
  EXPECT_EQ(device.ClientPixel(173, 173), kRedPixel);
}

TEST(BoardLook, BoardRectangleEndsAfterNineteenCells) {
  TestDevice device(240, 320);  // cell 13: the board is 249 pixels, the view 240 x 276
  device.FillClient();
  device.PaintAll();
  for (int x = 0; x < 240; ++x) {
    EXPECT_NE(device.ClientPixel(x, 248), TestDevice::kSentinel) << x;
    EXPECT_EQ(device.ClientPixel(x, 249), TestDevice::kSentinel) << x;
  }
  EXPECT_EQ(device.ClientPixel(238, 100), kYellowPixel);
}

TEST(BoardLook, PaintDrawsOnlyWhatAwaitsRepaint) {
  TestDevice device;
  device.board->cursor = {30, 30};
  device.PaintAll();
  device.FillClient();
  device.Paint();  // nothing awaits a repaint
  EXPECT_EQ(CountPixels(device, TestDevice::kSentinel), 176 * 176);
}

}  // namespace
}  // namespace tanvorell
