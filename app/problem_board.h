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

// The one application object. Exactly one exists, in static storage, built after the device has
// set up its screen and destroyed after the entry function returns; nothing in it is allocated
// after construction. Its operations are ordinary members, defined in the folder of their
// subsystem. Unless a contract says otherwise an operation is called on the program's one thread
// inside the main window's message handling, with `mainWindow` created, and a `point` argument
// is a point of the shown section (1 ... columnsShown, 1 ... rowsShown) or the pass point.
//
// The field groups, as the design names them (fields are declared in the documented order, which
// interleaves the groups; each field's comment gives its group):
//   Position       lastMove, toMove, moveNumber, labelGrid, colourGrid, capturedByLastMove,
//                  moveRecord (the MoveRecord)                                       engine/
//   ProblemText    setupLength, setupStart, problemWidth, problemHeight, setupText, treeText
//   NodeTable      nodeCount, nodeOffset, nodeDepth, nodeLength, visited            problems/
//   SolveState     studyMode, currentNode, currentDepth, savedNode, nextVariationNode, offTree,
//                  solved, failed, nextVariationPending                             solving/
//   BoardGeometry  viewWidth, viewHeight, boardAreaHeight, originX, originY, stoneRadius,
//                  cellSize, columnsShown, rowsShown, cursor                        view/
//   DrawKit        drawKit: six brushes, three pens                                 view/
//   shell          soundOn, problemLoaded, currentProblem, problemCount, mainWindow and the
//                  four status texts                                                shell/
class ProblemBoard {
 public:
  // Creates the DrawKit, reads the screen size and fits the 12-pixel cell to it
  // (ComputeShownSection); no problem is loaded. Needs the device's screen set up.
  ProblemBoard();
  // Deletes the pens, then the brushes of the DrawKit.
  virtual ~ProblemBoard();
  ProblemBoard(const ProblemBoard&) = delete;
  ProblemBoard& operator=(const ProblemBoard&) = delete;

  // --- Position (engine/) ---
  // True when the point lies inside the shown section; the pass point never does.
  bool IsOnBoard(BoardPoint point) const;
  // Writes to `point` the first empty point of the shown section's bottom-right 3 x 3 block,
  // column by column from the right, each from the bottom up; leaves it as it was when all nine
  // hold stones, so callers load the pass point first and a full block leaves a pass.
  void FindTenukiPoint(BoardPoint& point) const;
  // The point a move taken from the tree or the record is played and shown on: the move itself,
  // or for a pass the tenuki point (still the pass point when the tenuki block is full).
  BoardPoint PlayedPointOf(BoardPoint move) const;
  // Plays a stone for `toMove` at an empty point of the shown section, removing the opponent's
  // groups left without liberties, or a real pass at the pass point ("TT" in the record). The
  // point must be on the board or the pass point. False when refused (occupied, suicide, the
  // immediate retake of a single-stone ko, or a full record of 511 moves); the Position is then
  // unchanged. With `draw`, every changed point is redrawn at once on the main window.
  bool PlayMove(BoardPoint point, bool draw);
  // Gives the stone just written at `point` the label of the group it joins (the smallest of
  // its same-coloured neighbours' labels) or a fresh one, relabelling the groups it merges.
  void AssignGroupLabel(StoneColour colour, BoardPoint point);
  // Every cell of labelGrid holding `oldLabel` takes `newLabel`.
  void RelabelGroup(std::int32_t oldLabel, std::int32_t newLabel);
  // Writes `value` into every border cell (row or column 0 and 20) of colourGrid: 9 while
  // liberties are counted, 0 otherwise.
  void SetBorder(std::int32_t value);
  // Empties both grids and the record, black to move, then places the setup stones; with
  // `invalidate`, asks for a repaint of the whole main window.
  void ResetPosition(bool invalidate);
  // Writes the black stones, then after the space the white ones, of the setup text
  // (setupStart, setupLength characters) onto the grids without applying any rule; never reads
  // past the setup text.
  void PlaceSetupStones();
  // Rebuilds the position silently from the setup and the first `keep` moves of the record
  // (0 <= keep <= the number of recorded moves), a recorded pass replayed on the tenuki point
  // unless it was a real pass, then redraws only the points that changed.
  void ReplayMoves(int keep);
  // Takes back the last recorded move by replaying all but it; nothing when the record is empty.
  void TakeBackMove();

  // --- ProblemText and NodeTable (problems/) ---
  // Decodes a problem record into the ProblemText (setupText, treeText) and the problem's size.
  // `record` lies at the start of a buffer of the record buffer's size; it is never read beyond.
  void DecodeProblemRecord(const char* record);
  // Starts the problem in the ProblemText from its setup (also the restart): fits the board to
  // the view, builds the NodeTable, resets the SolveState and the Position, asks for a repaint.
  void LoadProblem();
  // Unpacks and decodes problem `currentProblem` of the collection and starts it; nothing when
  // the number is outside 1 ... problemCount.
  void LoadStoredProblem();

  // --- Variation tree and SolveState (solving/) ---
  // Nodes are indices into the NodeTable, 0 the root; the user's moves stand at odd depths.
  static bool IsUserDepth(int depth) { return depth % 2 != 0; }
  // The nearest earlier node one level up; -1 for the root (or a broken tree).
  int FindParent(int node) const;
  // True when the next node lies one level deeper. `node` < nodeCount.
  bool HasChild(int node) const;
  bool IsLeaf(int node) const { return !HasChild(node); }
  int CountChildren(int node) const;
  // The move of a node: its column and row letters as a point (the pass point for "TT").
  BoardPoint NodeMove(int node) const;
  // A leaf whose flag character is '1': a correct end.
  bool IsCorrectLeaf(int node) const;
  // The first child of currentNode played at `point`; a pass child also matches a stone at the
  // tenuki point. 0 when none. Called while the point is still empty.
  int FindChildAt(BoardPoint point) const;
  // After a takeback, moves currentNode one level up when the tree path is one move ahead of
  // the record.
  void StepTreeBack();
  // Fills a buffer of kHintListSize bytes with the letter pairs of the children of currentNode,
  // one pair for every correct end below each; the number of letters (at most 200).
  int CollectCorrectMoves(char* buffer) const;
  // Plays the user's move at `point` and, outside study mode, judges it: off the tree it fails;
  // in the tree the reply follows after the pause, then Failure, Good or Success is shown.
  void PlayUserMove(BoardPoint point);
  // Plays the system's reply to currentNode (the first child not yet visited, or the first
  // child once all were) after a blocking wait of `pauseMilliseconds`; a pass on the tenuki
  // point. Nothing at a leaf.
  void PlayReply(int pauseMilliseconds);
  // Moves the cursor frame to `point`, redrawing the point it leaves.
  void MoveCursorTo(BoardPoint point);
  // Plays the wave resource `waveId` when the sound is on; a beep when it cannot.
  void PlayWave(int waveId);
  // Takes back the user's last move and, outside study mode, the reply to it; clears the
  // outcome and takes the banner away.
  void TakeBack();
  // Goes back to savedNode and plays the next unmet reply (nextVariationNode), a pass on the
  // tenuki point.
  void PlayNextVariation();
  // Flashes the correct moves for 500 ms and puts the cursor on the first; takes back first
  // when the line has gone wrong. Nothing in study mode or with white to move.
  void ShowHint();
  // Switches study mode; leaving it restarts the problem. Asks for a full repaint.
  void ToggleStudyMode();
  // Redraws the point under the cursor without its frame; nothing when it is off the board.
  void EraseCursor();

  // --- BoardGeometry (view/) ---
  // Chooses the largest even cell (6 pixels at least) and its stone radius that fit
  // problemWidth x problemHeight into the view, then ComputeShownSection.
  // problemWidth and problemHeight must be at least 1.
  void FitBoardToView();
  // Sets columnsShown and rowsShown from the view and the cell size, at most 19 each, a partly
  // visible last line counted; on a large view grows the cell until one direction fits.
  void ComputeShownSection();
  // Pixel centre of a column or row of the shown section in client coordinates.
  int ColumnToX(int column) const;
  int RowToY(int row) const;
  // The column or row under a client pixel; 0 outside the shown section.
  int XToColumn(int x) const;
  int YToRow(int y) const;
  // True with the point in `point` when client pixel (x, y) lies near the centre of a point of
  // the shown section: closer than stoneRadius - 1 across and down. Never a point outside it.
  bool FindPointNear(int x, int y, BoardPoint& point) const;
  // True with the point in `hit` when a stylus tap at client pixel (x, y) hits a point of the
  // shown section: FindPointNear within the touch area (the view and a strip below the board).
  bool HitTest(int x, int y, BoardPoint& hit) const;
  // Moves the cursor one point for an arrow key code, staying inside the shown section.
  void StepCursor(int keyCode);

  // --- Rendering (view/) ---
  // The drawing operations draw through `context`, a drawing context of the main window, and
  // take points of the shown section.
  // The whole board: background, every point, the last-move mark, the cursor frame.
  void DrawBoard(platform::DrawContext* context);
  // The board rectangle, with the study-mode marker in study mode.
  void DrawBoardBackground(platform::DrawContext* context);
  // One point as it stands now: a stone with its last-move mark, or the empty point.
  void DrawPoint(platform::DrawContext* context, BoardPoint point);
  // The square of an empty point with its grid lines and star point, if any.
  void DrawEmptyPoint(platform::DrawContext* context, BoardPoint point);
  // The stone at `point`, in its colour from colourGrid.
  void DrawStone(platform::DrawContext* context, BoardPoint point);
  void DrawStarPoint(platform::DrawContext* context, BoardPoint point);
  // The red dot on the stone just played.
  void DrawLastMoveMark(platform::DrawContext* context, BoardPoint point);
  // The green mark of a correct move, on an empty point.
  void DrawHintMark(platform::DrawContext* context, BoardPoint point);
  // The red frame around the cursor's point.
  void DrawCursor(platform::DrawContext* context);
  // The outcome banners, in the strip below the board.
  void DrawSuccessBanner(platform::DrawContext* context);
  void DrawFailureBanner(platform::DrawContext* context);
  void DrawGoodBanner(platform::DrawContext* context);
  // Asks for a repaint of the banner strip, which takes a banner away.
  void InvalidateBannerStrip();
  // Handles the paint request of `window` (the main window): draws the whole board.
  void PaintWindow(platform::Window* window);

  // --- Shell (shell/) ---
  // The main window's creation: soft-key bar, Back-key takeover; false stops the start.
  bool OnCreate(platform::Window* window);
  // A key of the phone: cursor, action, takeback, hint, restart, study mode, any key after
  // Success or Good.
  void OnKey(int keyCode);
  // A stylus tap at client pixel (x, y) plays there, as the action key would.
  void OnTap(int x, int y);
  // A stylus moved to client pixel (x, y): the hand cursor over a point where a move may be
  // played, the arrow elsewhere.
  void OnStylusMove(int x, int y);
  // Makes problem `number` current and loads it; past the last is the first, and a number
  // below 1 is kept and loads nothing.
  void GoToProblem(int number);
  // The problem number kept in the store, taken as it is even out of range; 1 when none.
  int LoadSavedProblemNumber();
  // Writes currentProblem to the store.
  void SaveCurrentProblemNumber();
  // Runs the number dialog over `owner`; the number entered, or the no-number value when it
  // was cancelled or could not open (then with a beep and a box giving the error).
  int AskProblemNumber(platform::Window* owner);
  // Switches the sounds, with the menu's check mark.
  void ToggleSound();
  void ShowInstructionBox();
  int ShowAboutBox();

  // --- Fields, in the documented order; the group of each in brackets ---
  std::int32_t viewWidth;            // [BoardGeometry] client width in pixels
  std::int32_t viewHeight;           // [BoardGeometry] screen height less the bars and banners
  std::int32_t boardAreaHeight;      // [BoardGeometry] height the board may take
  std::int32_t originX;              // [BoardGeometry] client pixel of the section's left edge
  std::int32_t originY;              // [BoardGeometry] client pixel of the section's top edge
  std::int32_t studyMode;            // [SolveState] 1 while stones are placed freely
  std::int32_t stoneRadius;          // [BoardGeometry] pixels
  std::int32_t cellSize;             // [BoardGeometry] pixels between lines
  std::int32_t columnsShown;         // [BoardGeometry] W of the shown section, 3 ... 19
  std::int32_t rowsShown;            // [BoardGeometry] H of the shown section, 3 ... 19
  BoardPoint lastMove;               // [Position] (0, 0) when none
  StoneColour toMove;                // [Position] kBlack or kWhite
  std::int32_t moveNumber;           // [Position] 1 + the number of recorded moves
  BoardPoint cursor;                 // [BoardGeometry] the cursor's point
  Grid labelGrid;                    // [Position] group label of every stone, 0 for none
  Grid colourGrid;                   // [Position] kBlack, kWhite or 0; borders 0 between moves
  std::int32_t capturedByLastMove;   // [Position] stones the last move removed
  char moveRecord[kMoveRecordSize];  // [Position] the MoveRecord: two letters a move, "TT" a pass
  std::int32_t setupLength;          // [ProblemText] characters of the setup part
  const char* setupStart;            // [ProblemText] the setup part, within setupText
  std::int32_t problemWidth;         // [ProblemText] columns the problem uses
  std::int32_t problemHeight;        // [ProblemText] rows the problem uses
  std::int32_t nodeCount;            // [NodeTable] nodes, the root included
  std::int32_t nodeOffset[kNodeEntries];  // [NodeTable] start of each node in treeText
  std::int32_t nodeDepth[kNodeEntries];   // [NodeTable] 0 for the root
  std::int32_t nodeLength[kNodeEntries];  // [NodeTable] characters of each node
  std::uint8_t visited[kVisitedFlags];    // [NodeTable] 1 once a node's line has been met
  std::int32_t currentNode;               // [SolveState] the tree position
  std::int32_t currentDepth;              // [SolveState] its depth
  std::int32_t savedNode;                 // [SolveState] where the next variation starts
  std::int32_t nextVariationNode;         // [SolveState] the reply the next variation plays
  std::uint8_t offTree;                   // [SolveState] 1 after a move not in the tree
  char setupText[kSetupTextSize];         // [ProblemText] black run, space, white run, '|'
  char treeText[kTreeTextSize];           // [ProblemText] the nodes, '~'-separated
  std::uint8_t solved;                    // [SolveState] Success shown
  std::uint8_t failed;                    // [SolveState] Failure shown
  std::uint8_t nextVariationPending;      // [SolveState] Good shown; a key plays the next reply
  DrawKit drawKit;                        // [DrawKit]
  std::uint8_t soundOn;                   // [shell] 1 while sounds play
  std::uint8_t problemLoaded;             // [shell] 1 once a problem has been loaded
  std::int32_t currentProblem;            // [shell] 1 ... problemCount when valid
  std::int32_t problemCount;              // [shell] problems in the collection
  platform::Window* mainWindow;           // [shell] the main window, null before creation
  const platform::WideChar* successText;  // [shell] the banners' texts in the interface language
  const platform::WideChar* failureText;
  const platform::WideChar* goodText;
  const platform::WideChar* continueText;
};

}  // namespace tanvorell
