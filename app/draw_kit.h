// The fixed brushes and pens with which the board is drawn.
#pragma once

#include "platform/base/types.h"

namespace tanvorell {

struct DrawKit {
  platform::Brush* blackBrush = nullptr;   // black stones
  platform::Brush* whiteBrush = nullptr;   // white stones
  platform::Brush* redBrush = nullptr;     // the last-move mark
  platform::Brush* greenBrush = nullptr;   // hint marks
  platform::Brush* blueBrush = nullptr;    // star points
  platform::Brush* yellowBrush = nullptr;  // the board and the square behind every point
  platform::Pen* blackPen = nullptr;       // grid lines, outlines
  platform::Pen* redPen = nullptr;         // the cursor frame, the study-mode marker
  platform::Pen* magentaPen = nullptr;     // grid lines in study mode
};

}  // namespace tanvorell
