// The user's move: matched against the tree, answered with the system's reply after a pause,
// and judged when its line has ended.
#include "app/problem_board.h"
#include "app/window_draw_context.h"
#include "platform/system/system.h"
#include "platform/windows/boxes_sounds.h"

namespace tanvorell {

namespace {

constexpr int kReplyPauseMilliseconds = 200;

using BannerDrawing = void (ProblemBoard::*)(platform::DrawContext*);

void DrawBannerNow(ProblemBoard& board, BannerDrawing drawBanner) {
  WindowDrawContext context(board.mainWindow);
  (board.*drawBanner)(context);
}

// The first child of `node` in listing order whose visited flag is clear; 0 when none.
int FindUnvisitedChild(const ProblemBoard& board, int node) {
  const int childDepth = board.nodeDepth[node] + 1;
  for (int k = node + 1; k < board.nodeCount && board.nodeDepth[k] >= childDepth; ++k) {
    if (board.nodeDepth[k] == childDepth && !board.visited[k]) return k;
  }
  return 0;
}

void ClearChildFlags(ProblemBoard& board, int node) {
  const int childDepth = board.nodeDepth[node] + 1;
  for (int k = node + 1; k < board.nodeCount && board.nodeDepth[k] >= childDepth; ++k) {
    if (board.nodeDepth[k] == childDepth) board.visited[k] = 0;
  }
}

// From a correct leaf towards the root: stops with the Good outcome at the lowest user-move node
// that still has a reply not yet completed, or sets `solved` when none is left.
void RunCompletionClimb(ProblemBoard& board) {
  board.visited[board.currentNode] = 1;
  int k = board.FindParent(board.currentNode);
  while (k >= 0) {
    if (ProblemBoard::IsUserDepth(board.nodeDepth[k]) && board.CountChildren(k) != 1) {
      const int reply = FindUnvisitedChild(board, k);
      if (reply > 0) {
        board.savedNode = k;
        board.nextVariationNode = reply;
        board.nextVariationPending = 1;
        DrawBannerNow(board, &ProblemBoard::DrawGoodBanner);
        board.PlayWave(kWaveGood);
        return;
      }
      // Every reply met: a later visit starts over from the first one.
      ClearChildFlags(board, k);
    } else {
      board.visited[k] = 1;
    }
    if (board.nodeDepth[k] == 0) break;
    k = board.FindParent(k);
  }
  board.solved = 1;
}

}  // namespace

void ProblemBoard::PlayUserMove(BoardPoint point) {
  // Looked up while the point is still empty: a pass child is matched by the tenuki point.
  // After a move off the tree the board is ahead of the tree path, and no move is the tree's
  // until takebacks have brought the two back in step.
  const bool inStep = currentDepth == CountRecordedMoves(moveRecord);
  const int index = inStep ? FindChildAt(point) : 0;
  if (!PlayMove(point, true)) return;
  MoveCursorTo(point);
  PlayWave(kWaveStone);
  if (studyMode) return;

  if (index == 0) {
    offTree = 1;
    solved = 0;
    failed = 1;
    DrawBannerNow(*this, &ProblemBoard::DrawFailureBanner);
    return;
  }

  currentNode = index;
  currentDepth = nodeDepth[index];
  if (HasChild(index)) PlayReply(kReplyPauseMilliseconds);
  if (HasChild(currentNode)) return;

  if (!IsCorrectLeaf(currentNode)) {
    failed = 1;
    DrawBannerNow(*this, &ProblemBoard::DrawFailureBanner);
    return;
  }
  RunCompletionClimb(*this);
  if (solved) {
    DrawBannerNow(*this, &ProblemBoard::DrawSuccessBanner);
    PlayWave(kWaveSuccess);
  }
}

void ProblemBoard::PlayReply(int pauseMilliseconds) {
  if (!HasChild(currentNode)) return;
  int reply = FindUnvisitedChild(*this, currentNode);
  if (reply == 0) {
    ClearChildFlags(*this, currentNode);
    reply = currentNode + 1;
  }

  if (pauseMilliseconds > 0) {
    platform::SetCursor(platform::CursorShape::Wait);
    platform::ShowCursor();
    platform::Wait(static_cast<std::uint32_t>(pauseMilliseconds));
    platform::SetCursor(platform::CursorShape::Arrow);
    platform::ShowCursor();
  }

  if (PlayMove(PlayedPointOf(NodeMove(reply)), true)) {
    currentNode = reply;
    currentDepth = currentDepth + 1;
  }
}

void ProblemBoard::MoveCursorTo(BoardPoint point) {
  const BoardPoint old = cursor;
  cursor = point;
  WindowDrawContext context(mainWindow);
  DrawPoint(context, old);
  DrawCursor(context);
}

void ProblemBoard::PlayWave(int waveId) {
  if (!soundOn) return;
  if (!platform::PlayWave(platform::ModuleHandle(), waveId, platform::kPlayFromResourceAsync)) {
    platform::MessageBeep(platform::kBeepDefault);
  }
}

}  // namespace tanvorell
