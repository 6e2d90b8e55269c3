#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/system/system.h"
#include "shell/command_ids.h"
#include "shell/resource_ids.h"
#include "shell/resources.h"

namespace tanvorell {
namespace {

std::u16string LoadedString(int id, int capacity) {
  platform::WideChar buffer[512];
  platform::LoadString(platform::ModuleHandle(), id, buffer, capacity);
  return buffer;
}

// The device looks resources up in the table of the program it runs.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetProgramResources(&resourceTable); }
};

TEST_F(Resources, Strings_HoldBothLanguagesWithTheirIdsAndTexts) {
  struct Case {
    StringIdPair ids;
    int capacity;
    const char16_t* chinese;
    const char16_t* english;
  };
  const Case cases[] = {
      {kStringClassName, kClassNameCapacity, u"TANVORELL", u"TANVORELL"},
      {kStringTitle, kTitleCapacity, u"Tanvorell", u"Tanvorell"},
      {kStringProblemNumberLabel, kProblemNumberLabelCapacity, u"题号", u"Problem No."},
      {kStringSuccess, kStatusTextCapacity, u"成功", u"Success"},
      {kStringFailure, kStatusTextCapacity, u"失败", u"Failure"},
      {kStringGood, kStatusTextCapacity, u"好", u"Good"},
      {kStringContinue, kStatusTextCapacity, u"请继续", u"Press #"},
      {kStringInstructionCaption, kInstructionCaptionCapacity, u"玩法", u"Instruction"},
      {kStringInstructionText, kInstructionTextCapacity,
       u"\"1 回退\n* 提示\n# 重来\n3 下一变化\n0 模式切换\n",
       u"1 takeback\n* hint\n# play again\n3 next variation\n0 mode\n"},
      {kStringAboutCaption, kAboutCaptionCapacity, u"关于", u"About"},
      {kStringReplayKey, 64, u"重来", u"Replay"},
      {kStringMenuKey, 64, u"菜单", u"Menu"},
      {kStringOkKey, 64, u"OK", u"OK"},
      {kStringCancelKey, 64, u"取消", u"Cancel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadedString(c.ids.chinese, c.capacity), c.chinese) << c.ids.chinese;
    EXPECT_EQ(LoadedString(c.ids.english, c.capacity), c.english) << c.ids.english;
  }
  // The about texts begin as given and fit their buffer whole.
  const std::u16string englishAbout = LoadedString(kStringAboutText.english, kAboutTextCapacity);
  const std::u16string chineseAbout = LoadedString(kStringAboutText.chinese, kAboutTextCapacity);
  EXPECT_EQ(englishAbout.rfind(u"Tanvorell\nfor Smartphone ver1.1\n\n", 0), 0u);
  EXPECT_EQ(chineseAbout.rfind(u"Tanvorell\nSmartphone版1.1\n", 0), 0u);
  EXPECT_EQ(englishAbout, LoadedString(kStringAboutText.english, 512));
  EXPECT_EQ(chineseAbout, LoadedString(kStringAboutText.chinese, 512));
}

TEST_F(Resources, StringIds_AreDistinctAcrossBothLanguages) {
  std::set<int> ids;
  for (const auto& entry : stringResources) EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
}

TEST_F(Resources, MainPopup_ListsTheCommandsInMenuOrderWithSoundChecked) {
  const int expected[] = {kCommandReplay,        kCommandPrevProblem, kCommandNextProblem,
                          kCommandSelectProblem, kCommandPass,        kCommandSound,
                          kCommandInstruction,   kCommandAbout,       kCommandQuit};
  for (int id : {kMenuBarMain.english, kMenuBarMain.chinese}) {
    const platform::MenuBarResource* bar = platform::FindMenuBar(platform::ModuleHandle(), id);
    ASSERT_NE(bar, nullptr) << id;
    EXPECT_EQ(bar->leftCommand, kCommandReplay);
    EXPECT_EQ(bar->rightCommand, kCommandMenu);
    ASSERT_EQ(bar->popupItemCount, static_cast<int>(std::size(expected)));
    for (int i = 0; i < bar->popupItemCount; ++i) {
      EXPECT_EQ(bar->popupItems[i].command, expected[i]);
      EXPECT_EQ(bar->popupItems[i].checked, expected[i] == kCommandSound);
    }
  }
}

struct WaveFormat {
  std::uint32_t riffSize, formatSize, sampleRate, byteRate, dataSize;
  std::uint16_t formatTag, channels, blockAlign, bitsPerSample;
};

std::uint32_t Little(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

TEST_F(Resources, Waves_AreShortPcmRiffFilesThatEndSilently) {
  struct Case {
    int id;
    int milliseconds;
  };
  const Case cases[] = {{1999, 40}, {2030, 300}, {2095, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const platform::WaveResource* wave = platform::FindWave(platform::ModuleHandle(), c.id);
    ASSERT_NE(wave, nullptr);
    const std::uint8_t* d = wave->data;
    ASSERT_GE(wave->size, 44u);
    EXPECT_EQ(std::memcmp(d, "RIFF", 4), 0);
    EXPECT_EQ(Little(d + 4, 4), wave->size - 8);
    EXPECT_EQ(std::memcmp(d + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Little(d + 16, 4), 16u);
    EXPECT_EQ(Little(d + 20, 2), 1u);  // PCM
    EXPECT_EQ(Little(d + 22, 2), 1u);  // mono
    const std::uint32_t rate = Little(d + 24, 4);
    EXPECT_EQ(Little(d + 28, 4), rate * 2);
    EXPECT_EQ(Little(d + 32, 2), 2u);
    EXPECT_EQ(Little(d + 34, 2), 16u);
    EXPECT_EQ(std::memcmp(d + 36, "data", 4), 0);
    const std::uint32_t dataSize = Little(d + 40, 4);
    EXPECT_EQ(dataSize, wave->size - 44);
    EXPECT_EQ(dataSize / 2, rate * static_cast<std::uint32_t>(c.milliseconds) / 1000);

    const auto sample = [&](std::uint32_t n) {
      return static_cast<std::int16_t>(Little(d + 44 + 2 * n, 2));
    };
    const std::uint32_t count = dataSize / 2;
    int peak = 0;
    for (std::uint32_t n = 0; n < count; ++n) peak = std::max(peak, std::abs(int{sample(n)}));
    EXPECT_GT(peak, 8000);            // audible
    EXPECT_LT(peak, 32000);           // not clipped
    EXPECT_EQ(sample(count - 1), 0);  // no click at the end
  }
}

}  // namespace
}  // namespace tanvorell
