// Where a font family's file is found: the default font at its fixed place, other families
// through fontconfig, and a family that neither has reported in one line.
#include "platform/host/font_file.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Found {
  bool found = false;
  std::string path;
  int faceIndex = -1;
  std::string message;
};

Found Find(const char* family) {
  char path[4096] = {};
  Found result;
  testing::internal::CaptureStderr();
  result.found = FindFontFile(family, path, sizeof path, result.faceIndex);
  result.message = testing::internal::GetCapturedStderr();
  result.path = path;
  return result;
}

TEST(FontFile, TheDefaultFamilyIsTakenFromItsFixedPlaceInAnyCase) {
  for (const char* family : {"Unifont", "unifont", "UNIFONT"}) {
    const Found font = Find(family);
    EXPECT_TRUE(font.found) << family;
    EXPECT_EQ(font.path, "/usr/share/fonts/opentype/unifont/unifont.otf") << family;
    EXPECT_EQ(font.faceIndex, 0);
    EXPECT_EQ(font.message, "");
  }
}

TEST(FontFile, AnotherFamilyIsAskedOfFontconfig) {
  // The same package's font of the planes above the first, which has no fixed place here.
  const Found upper = Find("Unifont Upper");
  EXPECT_TRUE(upper.found);
  EXPECT_NE(upper.path.find("unifont_upper"), std::string::npos) << upper.path;
  EXPECT_EQ(upper.message, "");
}

TEST(FontFile, AFamilyNeitherHasIsOneLineNamingIt) {
  const Found missing = Find("No Such Family Tanvorell");
  EXPECT_FALSE(missing.found);
  EXPECT_NE(missing.message.find("No Such Family Tanvorell"), std::string::npos);
  EXPECT_NE(missing.message.find("fonts-unifont"), std::string::npos);
  EXPECT_EQ(missing.message.find('\n'), missing.message.size() - 1) << missing.message;
}

}  // namespace
}  // namespace platform
