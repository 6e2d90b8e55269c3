// The device's effects that take no window: waits, cursors, beeps and waves.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/effects_log.h"
#include "platform/base/resources.h"
#include "platform/system/backend.h"
#include "platform/system/system.h"
#include "platform/windows/boxes_sounds.h"

namespace {

std::string calls;

void RecordPresent(const platform::Framebuffer&) {
  calls += "present;";
}
void RecordSleep(std::uint32_t ms) {
  calls += "sleep " + std::to_string(ms) + ";";
}
bool RefuseWave(const std::uint8_t*, std::size_t) {
  return false;
}

const std::uint8_t kWaveBytes[] = {'R', 'I', 'F', 'F'};
const platform::WaveResource kWaves[] = {{1999, kWaveBytes, sizeof kWaveBytes}};
const platform::ResourceTable kTable = {.waves = kWaves, .waveCount = 1};

class SystemEffects : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    platform::RecordEffectsInMemory(true);
    platform::SetProgramResources(&kTable);
    platform::Backend backend = platform::HeadlessBackend(nullptr);
    backend.present = RecordPresent;
    backend.sleep = RecordSleep;
    platform::UseBackend(backend);
  }
  void TearDown() override {
    platform::UseBackend(platform::HeadlessBackend(nullptr));
    platform::SetProgramResources(nullptr);
    platform::RecordEffectsInMemory(false);
  }
};

TEST_F(SystemEffects, Wait_PresentsBeforeSleepingAndRecords) {
  platform::Wait(200);
  EXPECT_EQ(calls, "present;sleep 200;");
  EXPECT_STREQ(platform::RecordedEffects(), "wait 200\n");
}

TEST_F(SystemEffects, CursorsAndBeeps_RecordTheirNames) {
  platform::SetCursor(platform::CursorShape::Wait);
  platform::SetCursor(platform::CursorShape::Arrow);
  platform::SetCursor(platform::CursorShape::Hand);
  platform::ShowCursor();
  platform::MessageBeep(platform::kBeepExclamation);
  platform::MessageBeep(platform::kBeepDefault);
  EXPECT_STREQ(platform::RecordedEffects(),
               "cursor wait\ncursor arrow\ncursor hand\nbeep exclamation\nbeep default\n");
}

TEST_F(SystemEffects, PlayWave_OnlyExistingWavesTheDeviceAccepts) {
  EXPECT_TRUE(platform::PlayWave(platform::ModuleHandle(), 1999, platform::kPlayFromResourceAsync));
  EXPECT_FALSE(
      platform::PlayWave(platform::ModuleHandle(), 2030, platform::kPlayFromResourceAsync));
  platform::Backend refusing = platform::HeadlessBackend(nullptr);
  refusing.playWave = RefuseWave;
  platform::UseBackend(refusing);
  EXPECT_FALSE(
      platform::PlayWave(platform::ModuleHandle(), 1999, platform::kPlayFromResourceAsync));
  EXPECT_STREQ(platform::RecordedEffects(), "wave 1999\n");
}

TEST(Language, LocaleDecides_FirstSetVariableWins) {
  struct Case {
    const char *all, *messages, *lang;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", platform::kLanguageChinese},
      {nullptr, nullptr, "zh_TW", platform::kLanguageChinese},
      {"", "en_GB.UTF-8", "zh_CN", platform::kLanguageEnglish},
      {"zh_CN", "en_US", "en_US", platform::kLanguageChinese},
      {nullptr, nullptr, nullptr, platform::kLanguageEnglish},
      {nullptr, nullptr, "C", platform::kLanguageEnglish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LanguageIdFromLocale(c.all, c.messages, c.lang), c.expected)
        << (c.lang ? c.lang : "(null)");
  }
  EXPECT_EQ(platform::kLanguageChinese & 0x3F, 4u);
  EXPECT_EQ(platform::kLanguageEnglish & 0x3F, 9u);
}

}  // namespace
