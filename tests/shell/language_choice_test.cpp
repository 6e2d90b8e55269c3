#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/store/store.h"
#include "platform/store/store_folder.h"
#include "platform/system/backend.h"
#include "platform/system/running_copy.h"
#include "platform/system/system.h"
#include "platform/windows/window_manager.h"
#include "shell/resources.h"
#include "shell/shell_statics.h"
#include "shell/start_up.h"
#include "tests/support/temporary_folder.h"

namespace tanvorell {
namespace {

// A whole run of the entry function on the headless device without input: it starts, finds
// nothing to do, and ends through the close request.
std::u16string SuccessTextOfARun(std::uint32_t languageId) {
  const support::TemporaryFolder folder("language-" + std::to_string(languageId));
  const std::filesystem::path home = folder.Path();
  platform::SetStoreFolder(home.c_str());
  platform::SetRunningCopyFolder((home / "run").c_str());
  platform::SetDefaultLanguageId(languageId);
  platform::SetUpScreen(176, 220);
  platform::PrepareScreenSaves();
  EXPECT_TRUE(platform::LoadDefaultFont());
  platform::ResetWindows();
  platform::UseBackend(platform::HeadlessBackend(nullptr));
  platform::SetProgramResources(&resourceTable);

  ConstructStatics();
  EXPECT_EQ(RunApplication(platform::ModuleHandle(), platform::kShowNormal), 0);
  const std::u16string text = TheProblemBoard().successText;
  // The window outlives the loop, so its buffer is left to the process; this run gives it back.
  platform::HeapFree(dialogWorkBuffer);
  dialogWorkBuffer = nullptr;
  DestroyStatics();
  platform::ReleaseRunningCopyGuard();
  return text;
}

TEST(RunApplication_Language, IsChineseWhenTheLowSixBitsSayChinese) {
  struct Case {
    std::uint32_t languageId;
    const char16_t* successText;
  };
  const Case cases[] = {
      {0x0804, u"成功"},     // Chinese, simplified
      {0x0404, u"成功"},     // Chinese, traditional
      {0x0C04, u"成功"},     // Chinese, Hong Kong
      {0x0044, u"成功"},     // only the low 6 bits are compared
      {0x0409, u"Success"},  // English
      {0x0009, u"Success"}, {0x0005, u"Success"}, {0x0024, u"Success"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SuccessTextOfARun(c.languageId), c.successText) << c.languageId;
}

}  // namespace
}  // namespace tanvorell
