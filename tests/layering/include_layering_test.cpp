// The folders of the product include only what lies below them, the device's own folders keep
// the order platform/README.md gives them with backends that never include each other, and
// nothing above the device includes a third-party or system header that belongs to it. The
// orders are read from trainer_folders.txt and platform/README.md, which the builds read too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Headers that only the device may use: the desktop window, fonts, images, the browser, POSIX.
constexpr std::array<std::string_view, 21> kDeviceOnlyHeaders = {
    "SDL",       "ft2build.h", "freetype/", "fontconfig/", "png.h",     "pngconf.h", "emscripten",
    "unistd.h",  "fcntl.h",    "sys/",      "poll.h",      "pthread.h", "dirent.h",  "dlfcn.h",
    "strings.h", "termios.h",  "netinet/",  "arpa/",       "signal.h",  "spawn.h",   "X11/"};

std::string TextOf(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The product's folders, bottom first: the device, the trainer's folders, the problem tool.
std::vector<std::string> ProductLayers(const std::string& trainerFolders) {
  std::vector<std::string> layers = {"platform"};
  for (const std::string& line : LinesOf(trainerFolders))
    if (!line.empty() && line[0] != '#') layers.push_back(line);
  layers.push_back("tools");
  return layers;
}

struct DeviceFolder {
  std::string name;
  bool backend = false;
};

// The list of folders in platform/README.md: lines "- `name/`", each maybe tagged `backend`.
std::vector<DeviceFolder> DeviceFolders(const std::string& readme) {
  std::vector<DeviceFolder> folders;
  for (const std::string& line : LinesOf(readme)) {
    if (!line.starts_with("- `")) continue;
    const std::size_t end = line.find("/`", 3);
    if (end == std::string::npos) continue;
    const std::string head = line.substr(0, line.find(" — "));
    folders.push_back({line.substr(3, end - 3), head.find("`backend`") != std::string::npos});
  }
  return folders;
}

struct FacingHeader {
  std::string path;
  bool toolsOnly = false;
};

// The table of the headers the trainer may use, in platform/README.md: rows "| `path` ... |".
std::vector<FacingHeader> FacingHeaders(const std::string& readme) {
  std::vector<FacingHeader> headers;
  for (const std::string& line : LinesOf(readme)) {
    if (!line.starts_with("| `platform/")) continue;
    const std::size_t end = line.find('`', 3);
    const std::string cell = line.substr(0, line.find('|', 1));
    headers.push_back({line.substr(3, end - 3), cell.find("`tools`") != std::string::npos});
  }
  return headers;
}

struct Include {
  std::string path;
  bool angled;
  int line;
};

std::vector<Include> IncludesIn(const std::string& text) {
  std::vector<Include> includes;
  int number = 0;
  for (const std::string& line : LinesOf(text)) {
    ++number;
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 1, "#") != 0) continue;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
    const std::size_t open = line.find_first_of("\"<", at + 7);
    if (open == std::string::npos) continue;
    const char close = line[open] == '<' ? '>' : '"';
    const std::size_t end = line.find(close, open + 1);
    if (end == std::string::npos) continue;
    includes.push_back({line.substr(open + 1, end - open - 1), close == '>', number});
  }
  return includes;
}

// A source of the product: its path from the repository's root and its text.
struct Source {
  std::string path;
  std::string text;
};

std::vector<Source> SourcesUnder(const std::string& folder) {
  std::vector<Source> sources;
  const fs::path root(TANVORELL_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
      sources.push_back({fs::relative(entry.path(), root).string(), TextOf(entry.path())});
  }
  std::sort(sources.begin(), sources.end(),
            [](const Source& a, const Source& b) { return a.path < b.path; });
  return sources;
}

std::string FirstFolder(std::string_view path) {
  return std::string(path.substr(0, path.find('/')));
}

// "platform/NAME/..." -> NAME; empty for anything else.
std::string DeviceFolderOf(std::string_view path) {
  if (!path.starts_with("platform/")) return {};
  const std::string_view rest = path.substr(9);
  const std::size_t slash = rest.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(rest.substr(0, slash));
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

int IndexOf(const std::vector<DeviceFolder>& folders, const std::string& name) {
  for (std::size_t i = 0; i < folders.size(); ++i)
    if (folders[i].name == name) return static_cast<int>(i);
  return -1;
}

// Every include that runs up the product's layers, or up the device's own order, or from one
// backend into another; one line each, "FILE:LINE includes ...".
std::vector<std::string> LayeringFaults(const std::vector<Source>& sources,
                                        const std::vector<std::string>& layers,
                                        const std::vector<DeviceFolder>& deviceFolders) {
  std::vector<std::string> faults;
  for (const Source& source : sources) {
    const int layer = IndexOf(layers, FirstFolder(source.path));
    const std::string deviceFolder = DeviceFolderOf(source.path);
    const int place = IndexOf(deviceFolders, deviceFolder);
    for (const Include& include : IncludesIn(source.text)) {
      if (include.angled) continue;
      const std::string where =
          source.path + ":" + std::to_string(include.line) + " includes \"" + include.path + "\"";
      const int targetLayer = IndexOf(layers, FirstFolder(include.path));
      if (targetLayer > layer) {
        faults.push_back(where + ", above " + FirstFolder(source.path) + "/");
        continue;
      }
      if (place < 0) continue;
      const std::string target = DeviceFolderOf(include.path);
      const int targetPlace = IndexOf(deviceFolders, target);
      if (targetPlace < 0 || target == deviceFolder) continue;
      if (deviceFolders[targetPlace].backend && deviceFolders[place].backend) {
        faults.push_back(where + ": one backend includes another");
      } else if (targetPlace > place) {
        faults.push_back(where + ", above platform/" + deviceFolder + "/");
      }
    }
  }
  return faults;
}

class IncludeLayering : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path root(TANVORELL_SOURCE_DIR);
    layers_ = ProductLayers(TextOf(root / "trainer_folders.txt"));
    const std::string readme = TextOf(root / "platform/README.md");
    deviceFolders_ = DeviceFolders(readme);
    facing_ = FacingHeaders(readme);
    for (const std::string& layer : layers_) {
      std::vector<Source> sources = SourcesUnder(layer);
      sources_.insert(sources_.end(), sources.begin(), sources.end());
    }
  }

  std::vector<std::string> layers_;
  std::vector<DeviceFolder> deviceFolders_;
  std::vector<FacingHeader> facing_;
  std::vector<Source> sources_;
};

TEST_F(IncludeLayering, TheOrdersAreReadFromTheFilesThatStateThem) {
  EXPECT_EQ(layers_.size(), 8u);
  ASSERT_GE(deviceFolders_.size(), 8u);
  EXPECT_EQ(deviceFolders_.front().name, "base");
  EXPECT_EQ(facing_.size(), 13u);
  // Every folder of platform/ is in the list, and the list names no folder that is not there.
  for (const auto& entry : fs::directory_iterator(fs::path(TANVORELL_SOURCE_DIR) / "platform")) {
    if (!entry.is_directory()) continue;
    EXPECT_GE(IndexOf(deviceFolders_, entry.path().filename().string()), 0)
        << "platform/" << entry.path().filename().string() << "/ is not in platform/README.md";
  }
  for (const DeviceFolder& folder : deviceFolders_)
    EXPECT_TRUE(fs::is_directory(fs::path(TANVORELL_SOURCE_DIR) / "platform" / folder.name))
        << folder.name;
  EXPECT_GT(sources_.size(), 100u) << "the product's folders were not found";
}

TEST_F(IncludeLayering, FoldersIncludeOnlyWhatLiesBelowThem) {
  for (const std::string& fault : LayeringFaults(sources_, layers_, deviceFolders_))
    ADD_FAILURE() << fault;
}

TEST_F(IncludeLayering, TheCheckCatchesAnUpwardIncludeAndOneBackendIncludingAnother) {
  const std::vector<Source> seeded = {
      {"platform/web/web_backend.cpp", "#include \"platform/desktop/events.h\"\n"},
      {"platform/drawing/drawing.cpp", "\n#include \"platform/windows/window_state.h\"\n"},
      {"engine/play_move.cpp", "#include \"shell/main_window.h\"\n"},
      {"platform/desktop/window.cpp", "#include \"platform/device/device_frame.h\"\n"},
  };
  const std::vector<std::string> faults = LayeringFaults(seeded, layers_, deviceFolders_);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0],
            "platform/web/web_backend.cpp:1 includes \"platform/desktop/events.h\": one backend "
            "includes another");
  EXPECT_EQ(faults[1],
            "platform/drawing/drawing.cpp:2 includes \"platform/windows/window_state.h\", above "
            "platform/drawing/");
  EXPECT_EQ(faults[2], "engine/play_move.cpp:1 includes \"shell/main_window.h\", above engine/");
}

TEST_F(IncludeLayering, DeviceHeadersStayInsidePlatform) {
  for (const Source& source : sources_) {
    if (source.path.starts_with("platform/")) continue;
    for (const Include& include : IncludesIn(source.text)) {
      if (!include.angled) continue;
      for (std::string_view banned : kDeviceOnlyHeaders)
        EXPECT_FALSE(include.path.starts_with(banned))
            << source.path << ":" << include.line << " includes <" << include.path
            << ">, which only platform/ may use";
    }
  }
}

// The trainer sees the device only through the headers made for it; what the backends share,
// what the device's entry sets up and the inside of its parts stay inside platform/.
TEST_F(IncludeLayering, TheTrainerUsesOnlyTheDevicesOwnInterface) {
  for (const Source& source : sources_) {
    if (source.path.starts_with("platform/")) continue;
    const bool tool = source.path.starts_with("tools/");
    for (const Include& include : IncludesIn(source.text)) {
      if (include.angled || !include.path.starts_with("platform/")) continue;
      bool facing = false;
      for (const FacingHeader& header : facing_)
        facing = facing || (include.path == header.path && (tool || !header.toolsOnly));
      EXPECT_TRUE(facing) << source.path << ":" << include.line << " includes \"" << include.path
                          << "\", which is the device's own";
    }
  }
}

}  // namespace
