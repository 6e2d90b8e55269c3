#include "platform/host/font_file.h"

#include <dlfcn.h>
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

// fontconfig is opened only when a family is not at its fixed place: most runs need none of it,
// neither its library nor the XML parser below it.
struct Fontconfig {
  decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) configDestroy = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontMatch) fontMatch = nullptr;
  decltype(&FcPatternCreate) patternCreate = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
  decltype(&FcPatternAddString) patternAddString = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The library's functions, loaded at the first call and kept; null when it cannot be loaded.
const Fontconfig* LoadedFontconfig() {
  static Fontconfig fontconfig;
  static bool tried = false;
  static bool loaded = false;
  if (tried) return loaded ? &fontconfig : nullptr;
  tried = true;
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  Fontconfig& f = fontconfig;
  loaded = Find(library, "FcInitLoadConfigAndFonts", f.initLoadConfigAndFonts) &&
           Find(library, "FcConfigDestroy", f.configDestroy) &&
           Find(library, "FcConfigSubstitute", f.configSubstitute) &&
           Find(library, "FcDefaultSubstitute", f.defaultSubstitute) &&
           Find(library, "FcFontMatch", f.fontMatch) &&
           Find(library, "FcPatternCreate", f.patternCreate) &&
           Find(library, "FcPatternDestroy", f.patternDestroy) &&
           Find(library, "FcPatternAddString", f.patternAddString) &&
           Find(library, "FcPatternGetString", f.patternGetString) &&
           Find(library, "FcPatternGetInteger", f.patternGetInteger);
  return loaded ? &fontconfig : nullptr;
}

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
  const Fontconfig* const fc = LoadedFontconfig();
  if (fc == nullptr) {
    std::fprintf(stderr,
                 "tanvorell: font family \"%s\" is not in its place and fontconfig cannot be "
                 "loaded (install %s)\n",
                 family, "fonts-unifont");
    return false;
  }
  FcConfig* config = fc->initLoadConfigAndFonts();
  if (config == nullptr) {
    std::fprintf(stderr, "tanvorell: fontconfig cannot be set up; no text can be drawn\n");
    return false;
  }
  FcPattern* pattern = fc->patternCreate();
  fc->patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  fc->configSubstitute(config, pattern, FcMatchPattern);
  fc->defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc->fontMatch(config, pattern, &result);
  fc->patternDestroy(pattern);

  // fontconfig always offers some font; only one of the family asked for will do.
  bool found = false;
  if (match != nullptr) {
    FcChar8* matchedFamily = nullptr;
    for (int n = 0; fc->patternGetString(match, FC_FAMILY, n, &matchedFamily) == FcResultMatch;
         ++n) {
      if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family) == 0) found = true;
    }
    FcChar8* file = nullptr;
    if (found && fc->patternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        CopyPath(reinterpret_cast<const char*>(file), path, capacity)) {
      faceIndex = 0;
      fc->patternGetInteger(match, FC_INDEX, 0, &faceIndex);
    } else {
      found = false;
    }
    fc->patternDestroy(match);
  }
  fc->configDestroy(config);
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
