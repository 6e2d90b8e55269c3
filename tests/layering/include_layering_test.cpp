// The folders of the product include only what lies below them, and nothing above the device
// includes a third-party or system header that belongs to the device.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first; a folder may include from its own layer and from the layers below.
constexpr std::array<std::string_view, 8> kLayers = {"platform", "app",     "engine", "view",
                                                     "problems", "solving", "shell",  "tools"};

int LayerOf(std::string_view folder) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == folder) return static_cast<int>(i);
  return -1;
}

// Headers that only the device may use: the desktop window, fonts, images, the browser, POSIX.
constexpr std::array<std::string_view, 21> kDeviceOnlyHeaders = {
    "SDL",       "ft2build.h", "freetype/", "fontconfig/", "png.h",     "pngconf.h", "emscripten",
    "unistd.h",  "fcntl.h",    "sys/",      "poll.h",      "pthread.h", "dirent.h",  "dlfcn.h",
    "strings.h", "termios.h",  "netinet/",  "arpa/",       "signal.h",  "spawn.h",   "X11/"};

struct Include {
  std::string path;
  bool angled;
  int line;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text.compare(at, 1, "#") != 0) continue;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0) continue;
    std::size_t open = text.find_first_of("\"<", at + 7);
    if (open == std::string::npos) continue;
    const char close = text[open] == '<' ? '>' : '"';
    std::size_t end = text.find(close, open + 1);
    if (end == std::string::npos) continue;
    includes.push_back({text.substr(open + 1, end - open - 1), close == '>', line});
  }
  return includes;
}

std::vector<fs::path> SourcesOf(std::string_view folder) {
  std::vector<fs::path> files;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(TANVORELL_SOURCE_DIR) / folder)) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
      files.push_back(entry.path());
  }
  return files;
}

std::string Where(const fs::path& file, int line) {
  return fs::relative(file, TANVORELL_SOURCE_DIR).string() + ":" + std::to_string(line);
}

TEST(IncludeLayering, FoldersIncludeOnlyWhatLiesBelowThem) {
  int filesRead = 0;
  for (std::string_view folder : kLayers) {
    const int layer = LayerOf(folder);
    for (const fs::path& file : SourcesOf(folder)) {
      ++filesRead;
      for (const Include& include : IncludesOf(file)) {
        if (include.angled) continue;
        const std::string_view target =
            std::string_view(include.path).substr(0, include.path.find('/'));
        const int targetLayer = LayerOf(target);
        EXPECT_LE(targetLayer, layer) << Where(file, include.line) << " includes \"" << include.path
                                      << "\", above " << folder << "/";
      }
    }
  }
  EXPECT_GT(filesRead, 100) << "the product's folders were not found";
}

TEST(IncludeLayering, DeviceHeadersStayInsidePlatform) {
  for (std::string_view folder : kLayers) {
    if (folder == "platform") continue;
    for (const fs::path& file : SourcesOf(folder)) {
      for (const Include& include : IncludesOf(file)) {
        if (!include.angled) continue;
        for (std::string_view banned : kDeviceOnlyHeaders)
          EXPECT_FALSE(include.path.starts_with(banned))
              << Where(file, include.line) << " includes <" << include.path
              << ">, which only platform/ may use";
      }
    }
  }
}

// The trainer sees the device only through the headers made for it; what the backends share,
// what the device's loader sets up and the inside of its parts stay inside platform/.
TEST(IncludeLayering, TheTrainerUsesOnlyTheDevicesOwnInterface) {
  constexpr std::array<std::string_view, 10> kTrainerFacing = {
      "platform/base/types.h",           "platform/base/resources.h",
      "platform/base/program_entry.h",   "platform/drawing/screen.h",
      "platform/drawing/drawing.h",      "platform/system/system.h",
      "platform/windows/windowing.h",    "platform/windows/shell_parts.h",
      "platform/windows/boxes_sounds.h", "platform/store/store.h"};
  constexpr std::array<std::string_view, 2> kToolFacing = {"platform/base/input_file.h",
                                                           "platform/base/output_file.h"};
  for (std::string_view folder : kLayers) {
    if (folder == "platform") continue;
    for (const fs::path& file : SourcesOf(folder))
      for (const Include& include : IncludesOf(file)) {
        if (include.angled || !include.path.starts_with("platform/")) continue;
        bool facing = false;
        for (std::string_view header : kTrainerFacing) facing = facing || include.path == header;
        // The tools read and write their files through the device's file helpers.
        for (std::string_view header : kToolFacing)
          facing = facing || (folder == "tools" && include.path == header);
        EXPECT_TRUE(facing) << Where(file, include.line) << " includes \"" << include.path
                            << "\", which is the device's own";
      }
  }
}

}  // namespace
