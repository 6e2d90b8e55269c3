#include "app/problem_board.h"
#include "app/window_draw_context.h"
#include "platform/windows/windowing.h"

namespace tanvorell {

namespace {
constexpr int kKeyZero = 48;
constexpr int kKeyOne = 49;

// After a success these keys restart the problem; every other key goes on to the next one.
bool RestartsSolvedProblem(int keyCode) {
  switch (keyCode) {
    case platform::kKeyUp:
    case platform::kKeyLeft:
    case platform::kKeyAction:
    case platform::kKeyPound:
    case platform::kKeyStar:
    case kKeyOne:
    case platform::kKeyBack:
      return true;
    default:
      return false;
  }
}
}  // namespace

void ProblemBoard::OnKey(int keyCode) {
  InvalidateBannerStrip();

  if (solved) {
    if (RestartsSolvedProblem(keyCode))
      LoadProblem();
    else
      GoToProblem(currentProblem + 1);
    return;
  }

  if (nextVariationPending) {
    PlayNextVariation();
    nextVariationPending = 0;
    return;
  }

  switch (keyCode) {
    case platform::kKeyAction:
      PlayUserMove(cursor);
      break;
    case platform::kKeyBack:
    case kKeyOne:
      TakeBack();
      break;
    case platform::kKeyLeft:
    case platform::kKeyUp:
    case platform::kKeyRight:
    case platform::kKeyDown: {
      const BoardPoint oldCursor = cursor;
      StepCursor(keyCode);
      // Redrawn even when the cursor stayed against the edge.
      WindowDrawContext context(mainWindow);
      DrawPoint(context, oldCursor);
      DrawCursor(context);
      break;
    }
    case kKeyZero:
      ToggleStudyMode();
      break;
    case platform::kKeyStar:
      ShowHint();
      break;
    case platform::kKeyPound:
      LoadProblem();
      break;
    default:
      break;
  }
}

}  // namespace tanvorell
