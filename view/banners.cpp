// The outcome banners in the strip at the bottom of the view, and their removal by repaint.
#include "app/problem_board.h"
#include "platform/drawing/drawing.h"

namespace tanvorell {

namespace {
constexpr int kStripHeight = 32;
constexpr int kHalfHeight = 16;
// Centred; the bottom flag does nothing without single-line formatting, so each text stands at
// the top of its half.
constexpr std::uint32_t kBannerFormat = platform::kTextCentre | platform::kTextBottom;
}  // namespace

void ProblemBoard::DrawSuccessBanner(platform::DrawContext* context) {
  platform::DrawText(context, successText,
                     {0, viewHeight - kStripHeight, viewWidth, viewHeight - kHalfHeight},
                     kBannerFormat);
  platform::DrawText(context, continueText, {0, viewHeight - kHalfHeight, viewWidth, viewHeight},
                     kBannerFormat);
}

void ProblemBoard::DrawFailureBanner(platform::DrawContext* context) {
  platform::DrawText(context, failureText,
                     {0, viewHeight - kStripHeight, viewWidth, viewHeight - kHalfHeight},
                     kBannerFormat);
  platform::DrawText(context, continueText, {0, viewHeight - kHalfHeight, viewWidth, viewHeight},
                     kBannerFormat);
}

void ProblemBoard::DrawGoodBanner(platform::DrawContext* context) {
  platform::DrawText(context, goodText, {0, viewHeight - kHalfHeight, viewWidth, viewHeight},
                     kBannerFormat);
}

void ProblemBoard::InvalidateBannerStrip() {
  if (nextVariationPending == 0 && failed == 0 && solved == 0) return;
  const platform::Rect strip{0, viewHeight - kStripHeight, viewWidth, viewHeight};
  platform::InvalidateRect(mainWindow, &strip, false);
}

}  // namespace tanvorell
