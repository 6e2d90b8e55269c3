#include <cstdlib>
#include <cstring>

#include "platform/system/system.h"

namespace platform {

namespace {
bool languageChosen = false;
std::uint32_t languageId = kLanguageEnglish;

bool IsSet(const char* value) {
  return value != nullptr && value[0] != 0;
}
}  // namespace

std::uint32_t LanguageIdFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
  if (IsSet(locale) && std::strncmp(locale, "zh", 2) == 0) return kLanguageChinese;
  return kLanguageEnglish;
}

void SetDefaultLanguageId(std::uint32_t id) {
  languageId = id;
  languageChosen = true;
}

std::uint32_t DefaultLanguageId() {
  if (!languageChosen) {
    return LanguageIdFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                std::getenv("LANG"));
  }
  return languageId;
}

}  // namespace platform
