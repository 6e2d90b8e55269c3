// The desktop backend is a module of its own, loaded only for a window: a headless run loads
// neither it nor SDL2, and the executable itself needs no SDL2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/desktop/virtual_desktop.h"
#include "tests/support/scenario_runner.h"

namespace tanvorell::desktop_test {
namespace {

// Standard output and error of a trainer run with the dynamic loader reporting every library
// it loads (LD_DEBUG=files), and without a display.
ToolResult RunReportingLibraries(const std::vector<std::string>& options) {
  std::vector<std::string> arguments{"sh", "-c", "LD_DEBUG=files exec \"$0\" \"$@\" 2>&1",
                                     scenario::TrainerExecutable()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return RunTool(arguments, "");
}

// A library is loaded when a "file=" line of the report names it, by itself or with its folder.
bool Loaded(const std::string& report, const std::string& library) {
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t file = line.find("file=");
    if (file != std::string::npos && line.find(library, file) != std::string::npos) return true;
  }
  return false;
}

TEST(DesktopModule, AHeadlessRunLoadsNeitherTheModuleNorSdl) {
  scenario::TrainerHome home;
  const ToolResult run =
      RunReportingLibraries({"--headless", "--home", home.Dir(), "--script", "/dev/null"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_TRUE(Loaded(run.output, "libc.so")) << "the loader reported nothing:\n" << run.output;
  EXPECT_FALSE(Loaded(run.output, "libtanvorell-desktop.so"));
  EXPECT_FALSE(Loaded(run.output, "libSDL2")) << run.output;
}

TEST(DesktopModule, AWindowLoadsTheModuleAndWithoutADisplayStopsWithOneLine) {
  scenario::TrainerHome home;
  const ToolResult run = RunReportingLibraries({"--home", home.Dir()});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_TRUE(Loaded(run.output, "libtanvorell-desktop.so")) << run.output;
  EXPECT_TRUE(Loaded(run.output, "libSDL2")) << run.output;
  EXPECT_NE(run.output.find("tanvorell: no display"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tanvorell::desktop_test
