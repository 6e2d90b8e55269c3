#include <gtest/gtest.h>

#include <string>

#include "tests/platform_drawing/drawing_fixture.h"
#include "tests/support/png_picture.h"
#include "tests/support/temporary_folder.h"

namespace platform {
namespace {

TEST_F(DrawingTest, WriteScreenshot_WholeScreenAsRgbPng) {
  DrawContext* context = PenAndBrushContext();
  DrawEllipse(context, {2, 3, 12, 13});
  ReleaseDrawContext(&window, context);
  DeviceFramebuffer().pixels[0] = 0x123456;  // the status bar belongs to the screen too
  const tanvorell::support::TemporaryFolder folder;
  const std::string path = folder.Path("screen.png");
  ASSERT_TRUE(WriteScreenshot(path.c_str()));

  const tanvorell::support::Picture picture = tanvorell::support::ReadPng(path);
  ASSERT_FALSE(picture.pixels.empty());
  EXPECT_EQ(picture.width, 24);
  EXPECT_EQ(picture.height, 36);
  EXPECT_TRUE(picture.colour);
  EXPECT_FALSE(picture.alpha);
  const Framebuffer& screen = DeviceFramebuffer();
  for (int i = 0; i < screen.width * screen.height; ++i)
    ASSERT_EQ(picture.pixels[i], screen.pixels[i]) << "pixel " << i;
}

TEST_F(DrawingTest, WriteScreenshot_FalseWhenFileCannotBeWritten) {
  EXPECT_FALSE(WriteScreenshot("/nonexistent-folder/screen.png"));
}

}  // namespace
}  // namespace platform
