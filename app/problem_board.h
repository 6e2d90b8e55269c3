// The application object: all state of the running trainer, and every operation on it.
// Its operations are defined in the folder of the subsystem they belong to.
#pragma once

#include <cstdint>

#include "app/board_types.h"
#include "app/draw_kit.h"
#include "platform/base/types.h"

namespace tanvorell {

inline constexpr int kProblemCount = 15;
inline constexpr int kNodeEntries = 501;
inline constexpr int kMaxNodes = 499;
inline constexpr int kVisitedFlags = 500;
inline constexpr int kSetupTextSize = 768;
inline constexpr int kTreeTextSize = 8192;
inline constexpr int kHintListSize = 256;

// Wave resources.
inline constexpr int kWaveStone = 1999;
inline constexpr int kWaveGood = 2030;
inline constexpr int kWaveSuccess = 2095;

class ProblemBoard {
 public:
  ProblemBoard();
  virtual ~ProblemBoard();
  ProblemBoard(const ProblemBoard&) = delete;
  ProblemBoard& operator=(const ProblemBoard&) = delete;

  // --- Board position (engine/) ---
  // True when the point lies inside the shown section.
  bool IsOnBoard(BoardPoint point) const;
  // The first free point of the bottom-right 3 x 3 block, written to `point`; left as it was
  // when all nine hold stones (callers load the pass point first).
  void FindTenukiPoint(BoardPoint& point) const;
  // Plays a stone for the side to move, or a pass at the pass point. The point must be on the
  // board or the pass point. False when refused (occupied, suicide, ko, or a full record);
  // nothing then changes. With `draw`, every changed point is redrawn at once.
  bool PlayMove(BoardPoint point, bool draw);
  // Labels the stone just written at `point`, merging the groups it joins.
  void AssignGroupLabel(StoneColour colour, BoardPoint point);
  void RelabelGroup(std::int32_t oldLabel, std::int32_t newLabel);
  // Writes `value` into every border cell of the colour grid.
  void SetBorder(std::int32_t value);
  // Empties the board, places the setup stones; with `invalidate`, asks for a full repaint.
  void ResetPosition(bool invalidate);
  void PlaceSetupStones();
  // Rebuilds the position from the setup and the first `keep` moves, silently, then redraws
  // the points that changed.
  void ReplayMoves(int keep);
  void TakeBackMove();

  // --- Problem data (problems/) ---
  // Decodes a problem record into the problem text and size.
  void DecodeProblemRecord(const char* record);
  // Starts the current problem from its setup (also the restart).
  void LoadProblem();
  // Unpacks, decodes and starts problem `currentProblem`; nothing when out of range.
  void LoadStoredProblem();

  // --- Variation tree and solving (solving/) ---
  static bool IsUserDepth(int depth) { return depth % 2 != 0; }
  int FindParent(int node) const;
  bool HasChild(int node) const;
  bool IsLeaf(int node) const { return !HasChild(node); }
  int CountChildren(int node) const;
  // The move of a node: its column and row letters as a point (the pass point for "TT").
  BoardPoint NodeMove(int node) const;
  // A leaf whose flag character is '1'.
  bool IsCorrectLeaf(int node) const;
  // The first child of `currentNode` played at `point`, a pass child also at the tenuki point;
  // 0 when none.
  int FindChildAt(BoardPoint point) const;
  void StepTreeBack();
  // Fills a buffer of kHintListSize bytes with the letter pairs of the correct children; the
  // number of letters.
  int CollectCorrectMoves(char* buffer) const;
  void PlayUserMove(BoardPoint point);
  void PlayReply(int pauseMilliseconds);
  void MoveCursorTo(BoardPoint point);
  void PlayWave(int waveId);
  void TakeBack();
  void PlayNextVariation();
  void ShowHint();
  void ToggleStudyMode();
  void EraseCursor();

  // --- Geometry (view/) ---
  void FitBoardToView();
  void ComputeShownSection();
  int ColumnToX(int column) const;
  int RowToY(int row) const;
  int XToColumn(int x) const;
  int YToRow(int y) const;
  // True with the point in `hit` when a stylus at (x, y) hits a point of the shown section.
  bool HitTest(int x, int y, BoardPoint& hit) const;
  void StepCursor(int keyCode);

  // --- Rendering (view/) ---
  void DrawBoard(platform::DrawContext* context);
  void DrawBoardBackground(platform::DrawContext* context);
  void DrawPoint(platform::DrawContext* context, BoardPoint point);
  void DrawEmptyPoint(platform::DrawContext* context, BoardPoint point);
  void DrawStone(platform::DrawContext* context, BoardPoint point);
  void DrawStarPoint(platform::DrawContext* context, BoardPoint point);
  void DrawLastMoveMark(platform::DrawContext* context, BoardPoint point);
  void DrawHintMark(platform::DrawContext* context, BoardPoint point);
  void DrawCursor(platform::DrawContext* context);
  void DrawSuccessBanner(platform::DrawContext* context);
  void DrawFailureBanner(platform::DrawContext* context);
  void DrawGoodBanner(platform::DrawContext* context);
  void InvalidateBannerStrip();
  void PaintWindow(platform::Window* window);

  // --- Shell (shell/) ---
  bool OnCreate(platform::Window* window);
  void OnKey(int keyCode);
  void OnTap(int x, int y);
  void OnStylusMove(int x, int y);
  void GoToProblem(int number);
  int LoadSavedProblemNumber();
  void SaveCurrentProblemNumber();
  int AskProblemNumber(platform::Window* owner);
  void ToggleSound();
  void ShowInstructionBox();
  int ShowAboutBox();

  // --- Fields, in this order ---
  std::int32_t viewWidth;
  std::int32_t viewHeight;
  std::int32_t boardAreaHeight;
  std::int32_t originX;
  std::int32_t originY;
  std::int32_t studyMode;
  std::int32_t stoneRadius;
  std::int32_t cellSize;
  std::int32_t columnsShown;
  std::int32_t rowsShown;
  BoardPoint lastMove;
  StoneColour toMove;
  std::int32_t moveNumber;
  BoardPoint cursor;
  Grid labelGrid;
  Grid colourGrid;
  std::int32_t capturedByLastMove;
  char moveRecord[kMoveRecordSize];
  std::int32_t setupLength;
  const char* setupStart;
  std::int32_t problemWidth;
  std::int32_t problemHeight;
  std::int32_t nodeCount;
  std::int32_t nodeOffset[kNodeEntries];
  std::int32_t nodeDepth[kNodeEntries];
  std::int32_t nodeLength[kNodeEntries];
  std::uint8_t visited[kVisitedFlags];
  std::int32_t currentNode;
  std::int32_t currentDepth;
  std::int32_t savedNode;
  std::int32_t nextVariationNode;
  std::uint8_t offTree;
  char setupText[kSetupTextSize];
  char treeText[kTreeTextSize];
  std::uint8_t solved;
  std::uint8_t failed;
  std::uint8_t nextVariationPending;
  DrawKit drawKit;
  std::uint8_t soundOn;
  std::uint8_t problemLoaded;
  std::int32_t currentProblem;
  std::int32_t problemCount;
  platform::Window* mainWindow;
  const platform::WideChar* successText;
  const platform::WideChar* failureText;
  const platform::WideChar* goodText;
  const platform::WideChar* continueText;
};

}  // namespace tanvorell
