#include "platform/drawing/font_file.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

struct FixedFontFile {
  const char* family;
  const char* path;
  int faceIndex;
};

// Where Debian's packages put the families the device asks for (fonts-unifont).
constexpr FixedFontFile kFixedFontFiles[] = {
    {"Unifont", "/usr/share/fonts/opentype/unifont/unifont.otf", 0},
};

bool CopyPath(const char* from, char* path, std::size_t capacity) {
  return std::snprintf(path, capacity, "%s", from) < static_cast<int>(capacity);
}

// A readable regular file at the family's fixed place.
bool FixedFontFileOf(const char* family, char* path, std::size_t capacity, int& faceIndex) {
  for (const FixedFontFile& fixed : kFixedFontFiles) {
    if (strcasecmp(fixed.family, family) != 0) continue;
    struct stat info;
    if (stat(fixed.path, &info) != 0 || !S_ISREG(info.st_mode) || access(fixed.path, R_OK) != 0) {
      return false;
    }
    if (!CopyPath(fixed.path, path, capacity)) return false;
    faceIndex = fixed.faceIndex;
    return true;
  }
  return false;
}

bool FontconfigFontFile(const char* family, char* path, std::size_t capacity, int& faceIndex) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    std::fprintf(stderr, "tanvorell: fontconfig cannot be set up; no text can be drawn\n");
    return false;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);

  // fontconfig always offers some font; only one of the family asked for will do.
  bool found = false;
  if (match != nullptr) {
    FcChar8* matchedFamily = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &matchedFamily) == FcResultMatch; ++n) {
      if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family) == 0) found = true;
    }
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        CopyPath(reinterpret_cast<const char*>(file), path, capacity)) {
      faceIndex = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
    } else {
      found = false;
    }
    FcPatternDestroy(match);
  }
  FcConfigDestroy(config);
  if (!found) {
    std::fprintf(stderr, "tanvorell: font family \"%s\" not found by fontconfig (install %s)\n",
                 family, "fonts-unifont");
  }
  return found;
}

}  // namespace

bool FindFontFile(const char* family, char* path, std::size_t capacity, int& faceIndex) {
  return FixedFontFileOf(family, path, capacity, faceIndex) ||
         FontconfigFontFile(family, path, capacity, faceIndex);
}

}  // namespace platform
