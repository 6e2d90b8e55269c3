/*
 * Builds the trainer's state as an empty board with no problem loaded, and gives back its drawing
 * resources at the end. The constructor takes the screen size and a default cell, has
 * ComputeShownSection work out the shown section from them, and leaves the other fields as for an
 * unplayed position. The brushes and pens live as long as the object, so drawing code borrows them
 * and must not delete them.
 */
#include "app/problem_board.h"

#include "platform/drawing/drawing.h"
#include "platform/drawing/screen.h"

namespace tanvorell {

namespace {
constexpr int kBottomBarsHeight = 44;  // the banner margin the view leaves above the soft keys
}

ProblemBoard::ProblemBoard()
    : labelGrid{},
      colourGrid{},
      moveRecord{},
      nodeOffset{},
      nodeDepth{},
      nodeLength{},
      visited{},
      setupText{},
      treeText{} {
  problemCount = kProblemCount;
  currentProblem = 1;

  drawKit.blackBrush = platform::CreateSolidBrush({0, 0, 0});
  drawKit.whiteBrush = platform::CreateSolidBrush({255, 255, 255});
  drawKit.redBrush = platform::CreateSolidBrush({255, 0, 0});
  drawKit.greenBrush = platform::CreateSolidBrush({0, 255, 0});
  drawKit.blueBrush = platform::CreateSolidBrush({0, 0, 255});
  drawKit.yellowBrush = platform::CreateSolidBrush({255, 255, 0});
  drawKit.blackPen = platform::CreateSolidPen({0, 0, 0});
  drawKit.redPen = platform::CreateSolidPen({255, 0, 0});
  drawKit.magentaPen = platform::CreateSolidPen({255, 0, 255});

  soundOn = 1;
  problemLoaded = 0;
  studyMode = 0;
  stoneRadius = 5;
  cellSize = 12;

  // The view and the cell size must be set before ComputeShownSection, which works from both. A
  // screen 220 pixels high leaves 220 - 44 = 176.
  viewWidth = platform::ScreenWidth();
  viewHeight = platform::ScreenHeight() - kBottomBarsHeight;
  boardAreaHeight = viewHeight;
  originX = 0;
  originY = 0;

  ComputeShownSection();

  // Points count from 1, so (0, 0) matches no point of the board.
  lastMove = {0, 0};
  toMove = kBlack;
  moveNumber = 1;
  cursor = {1, 1};
  for (auto& column : colourGrid)
    for (auto& cell : column) cell = 0;

  capturedByLastMove = 0;
  moveRecord[0] = '\0';
  setupLength = 0;
  setupStart = nullptr;
  // FitBoardToView needs at least 1 each way; these hold until a decoded problem brings its own
  // size.
  problemWidth = 12;
  problemHeight = 12;
  nodeCount = 0;

  currentNode = 0;
  currentDepth = 0;
  savedNode = 0;
  nextVariationNode = 0;
  offTree = 0;
  solved = 0;
  failed = 0;
  nextVariationPending = 0;

  mainWindow = nullptr;
  successText = nullptr;
  failureText = nullptr;
  goodText = nullptr;
  continueText = nullptr;
}

ProblemBoard::~ProblemBoard() {
  platform::DeletePen(drawKit.magentaPen);
  platform::DeletePen(drawKit.redPen);
  platform::DeletePen(drawKit.blackPen);
  platform::DeleteBrush(drawKit.yellowBrush);
  platform::DeleteBrush(drawKit.blueBrush);
  platform::DeleteBrush(drawKit.greenBrush);
  platform::DeleteBrush(drawKit.redBrush);
  platform::DeleteBrush(drawKit.whiteBrush);
  platform::DeleteBrush(drawKit.blackBrush);
}

}  // namespace tanvorell
