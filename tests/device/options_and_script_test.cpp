// The device's command line and script lines, parsed directly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/native/device_options.h"
#include "platform/native/device_script.h"

namespace {

using namespace platform;

bool Parse(std::vector<const char*> arguments, DeviceOptions& options, std::string& error) {
  arguments.insert(arguments.begin(), "tanvorell");
  char message[512] = {};
  const bool parsed = ParseDeviceOptions(static_cast<int>(arguments.size()), arguments.data(),
                                         options, message, sizeof message);
  error = message;
  return parsed;
}

TEST(DeviceOptions, Defaults_AndEveryOptionInBothForms) {
  DeviceOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.screenWidth, 176);
  EXPECT_EQ(options.screenHeight, 220);
  EXPECT_EQ(options.language, DeviceLanguage::FromLocale);
  EXPECT_FALSE(options.headless);

  ASSERT_TRUE(Parse({"--screen", "240x320", "--scale=3", "--lang", "zh", "--home=/h", "--headless",
                     "--script", "-", "--dump=d.json", "--screenshot", "s.png", "--log", "l.txt"},
                    options, error))
      << error;
  EXPECT_EQ(options.screenWidth, 240);
  EXPECT_EQ(options.screenHeight, 320);
  EXPECT_EQ(options.scale, 3);
  EXPECT_EQ(options.language, DeviceLanguage::Chinese);
  EXPECT_STREQ(options.home, "/h");
  EXPECT_TRUE(options.headless);
  EXPECT_STREQ(options.script, "-");
  EXPECT_STREQ(options.dump, "d.json");
  EXPECT_STREQ(options.screenshot, "s.png");
  EXPECT_STREQ(options.log, "l.txt");
}

TEST(DeviceOptions, BadOptions_NameTheOption) {
  struct Case {
    std::vector<const char*> arguments;
    const char* named;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"extra"}, "extra"},
      {{"--screen"}, "--screen"},
      {{"--screen", "176"}, "--screen"},
      {{"--screen", "176x"}, "--screen"},
      {{"--screen", "x220"}, "--screen"},
      {{"--screen", "10x10"}, "--screen"},
      {{"--screen", "176x220x3"}, "--screen"},
      {{"--screen", "-176x220"}, "--screen"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "two"}, "--scale"},
      {{"--lang", "fr"}, "--lang"},
      {{"--lang="}, "--lang"},
      {{"--home="}, "--home"},
      {{"--headless=yes"}, "--headless"},
      {{"--script"}, "--script"},
      // What a terminal would act on is escaped, and the message stays one line.
      {{"--bogus\x1b[2J\n"}, "'--bogus\\x1B[2J\\n'"},
      {{"--lang", "f\nr"}, "'f\\nr'"},
      {{"--screen=1\x07x2"}, "'1\\x07x2'"},
  };
  for (const Case& c : cases) {
    DeviceOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.arguments, options, error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  }
}

ScriptLine ParseLine(const char* text, bool& ok, std::string& problem) {
  ScriptLine line;
  const char* reason = nullptr;
  ok = ParseScriptLine(text, std::strlen(text), line, reason);
  problem = reason != nullptr ? reason : "";
  return line;
}

TEST(ScriptLines, WellFormedLines) {
  struct Case {
    const char* text;
    ScriptAction action;
    std::uint32_t first, second;
  };
  const Case cases[] = {
      {"", ScriptAction::Skip, 0, 0},
      {"   \t", ScriptAction::Skip, 0, 0},
      {"# a comment", ScriptAction::Skip, 0, 0},
      {"  #indented", ScriptAction::Skip, 0, 0},
      {"key 13", ScriptAction::Key, 13, 0},
      {"key 120\r", ScriptAction::Key, 120, 0},
      {"  key\t40  ", ScriptAction::Key, 40, 0},
      {"back", ScriptAction::Back, 0, 0},
      {"tap 12 34", ScriptAction::Tap, 12, 34},
      {"stylus-move 0 65535", ScriptAction::StylusMove, 0, 65535},
      {"right-click 5 6", ScriptAction::RightClick, 5, 6},
      {"command 40006", ScriptAction::Command, 40006, 0},
      {"softkey left", ScriptAction::SoftKeyLeft, 0, 0},
      {"softkey right", ScriptAction::SoftKeyRight, 0, 0},
      {"alt-slash", ScriptAction::AltSlash, 0, 0},
      {"ok", ScriptAction::Ok, 0, 0},
      {"cancel", ScriptAction::Cancel, 0, 0},
  };
  for (const Case& c : cases) {
    bool ok = false;
    std::string problem;
    const ScriptLine line = ParseLine(c.text, ok, problem);
    EXPECT_TRUE(ok) << c.text << ": " << problem;
    EXPECT_EQ(line.action, c.action) << c.text;
    EXPECT_EQ(line.first, c.first) << c.text;
    EXPECT_EQ(line.second, c.second) << c.text;
  }
}

TEST(ScriptLines, TextsAndFiles) {
  bool ok = false;
  std::string problem;
  ScriptLine line = ParseLine("type 12 *#", ok, problem);
  ASSERT_TRUE(ok);
  EXPECT_EQ(line.text, u"12 *#");
  line = ParseLine("type 题号", ok, problem);
  ASSERT_TRUE(ok);
  EXPECT_EQ(line.text, u"题号");
  line = ParseLine("dump  out dir/state.json  ", ok, problem);
  ASSERT_TRUE(ok);
  EXPECT_EQ(line.action, ScriptAction::Dump);
  EXPECT_EQ(line.path, "out dir/state.json");
  line = ParseLine("screenshot s.png", ok, problem);
  ASSERT_TRUE(ok);
  EXPECT_EQ(line.action, ScriptAction::Screenshot);
  EXPECT_EQ(line.path, "s.png");
}

TEST(ScriptLines, MalformedLines) {
  const char* cases[] = {
      "frobnicate", "key",      "key x",      "key -1",         "key 65536",
      "key 1 2",    "back now", "tap 1",      "tap 1 2 3",      "tap a b",
      "command",    "softkey",  "softkey up", "softkey left x", "alt-slash 1",
      "ok 1",       "type",     "dump",       "screenshot  ",   "type \xff",
      "Key 13",
  };
  for (const char* text : cases) {
    bool ok = true;
    std::string problem;
    ParseLine(text, ok, problem);
    EXPECT_FALSE(ok) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
}

}  // namespace
