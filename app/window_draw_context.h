// A drawing context of a window held for one scope: taken when made and given back when the
// scope ends, so that every path out of a drawing step gives back exactly what it took.
#pragma once

#include "platform/drawing/drawing.h"

namespace tanvorell {

class WindowDrawContext {
 public:
  explicit WindowDrawContext(platform::Window* window)
      : window_(window), context_(platform::GetDrawContext(window)) {}
  ~WindowDrawContext() { platform::ReleaseDrawContext(window_, context_); }
  WindowDrawContext(const WindowDrawContext&) = delete;
  WindowDrawContext& operator=(const WindowDrawContext&) = delete;

  // Stands in wherever the drawing operations take a context.
  operator platform::DrawContext*() const { return context_; }

 private:
  platform::Window* window_;
  platform::DrawContext* context_;
};

}  // namespace tanvorell
