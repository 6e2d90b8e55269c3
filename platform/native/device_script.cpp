#include "platform/native/device_script.h"

#include <cstring>

#include "platform/base/wide_text.h"

namespace platform {

namespace {

constexpr std::uint32_t kLargestNumber = 0xFFFF;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

struct Words {
  static constexpr int kCapacity = 4;
  const char* start[kCapacity] = {};
  std::size_t length[kCapacity] = {};
  int count = 0;
  bool tooMany = false;
};

Words SplitWords(const char* line, std::size_t length) {
  Words words;
  std::size_t i = 0;
  while (i < length) {
    while (i < length && IsBlank(line[i])) ++i;
    if (i == length) break;
    const std::size_t begin = i;
    while (i < length && !IsBlank(line[i])) ++i;
    if (words.count == Words::kCapacity) {
      words.tooMany = true;
      break;
    }
    words.start[words.count] = line + begin;
    words.length[words.count] = i - begin;
    ++words.count;
  }
  return words;
}

bool WordIs(const Words& words, int index, const char* text) {
  return words.count > index && words.length[index] == std::strlen(text) &&
         std::memcmp(words.start[index], text, words.length[index]) == 0;
}

bool ParseNumber(const Words& words, int index, std::uint32_t& number) {
  if (words.count <= index || words.length[index] > 5) return false;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < words.length[index]; ++i) {
    const char c = words.start[index][i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > kLargestNumber) return false;
  number = value;
  return true;
}

// The rest of the line after the keyword and one separator.
const char* RestAfterKeyword(const char* line, std::size_t length, const Words& words,
                             std::size_t& restLength) {
  const std::size_t keywordEnd = static_cast<std::size_t>(words.start[0] - line) + words.length[0];
  const std::size_t restStart = keywordEnd < length ? keywordEnd + 1 : length;
  restLength = length - restStart;
  return line + restStart;
}

}  // namespace

bool ParseScriptLine(const char* line, std::size_t length, ScriptLine& parsed,
                     const char*& problem) {
  parsed = ScriptLine{};
  if (length > 0 && line[length - 1] == '\r') --length;
  if (std::memchr(line, 0, length) != nullptr) {
    problem = "a line holds a NUL character";
    return false;
  }
  const Words words = SplitWords(line, length);
  if (words.count == 0 || words.start[0][0] == '#') return true;  // skipped

  if (WordIs(words, 0, "type") || WordIs(words, 0, "dump") || WordIs(words, 0, "screenshot")) {
    std::size_t restLength = 0;
    const char* rest = RestAfterKeyword(line, length, words, restLength);
    if (WordIs(words, 0, "type")) {
      if (restLength == 0) {
        problem = "type needs a text";
        return false;
      }
      char16_t wide[4096];
      if (!Utf8ToWide(rest, restLength, wide, 4096)) {
        problem = "type needs a text in UTF-8 of at most 4095 characters";
        return false;
      }
      parsed.action = ScriptAction::Type;
      parsed.text = wide;
      return true;
    }
    while (restLength > 0 && IsBlank(rest[0])) {
      ++rest;
      --restLength;
    }
    while (restLength > 0 && IsBlank(rest[restLength - 1])) --restLength;
    if (restLength == 0) {
      problem = WordIs(words, 0, "dump") ? "dump needs a file" : "screenshot needs a file";
      return false;
    }
    parsed.action = WordIs(words, 0, "dump") ? ScriptAction::Dump : ScriptAction::Screenshot;
    parsed.path.assign(rest, restLength);
    return true;
  }

  struct Form {
    const char* keyword;
    const char* argument;  // a fixed second word, or null
    int numbers;
    ScriptAction action;
    const char* usage;
  };
  static constexpr Form kForms[] = {
      {"key", nullptr, 1, ScriptAction::Key, "key takes one number from 0 to 65535: key N"},
      {"back", nullptr, 0, ScriptAction::Back, "back takes nothing"},
      {"tap", nullptr, 2, ScriptAction::Tap, "tap takes two numbers: tap X Y"},
      {"stylus-move", nullptr, 2, ScriptAction::StylusMove,
       "stylus-move takes two numbers: stylus-move X Y"},
      {"right-click", nullptr, 2, ScriptAction::RightClick,
       "right-click takes two numbers: right-click X Y"},
      {"command", nullptr, 1, ScriptAction::Command, "command takes one number: command ID"},
      {"softkey", "left", 0, ScriptAction::SoftKeyLeft, "softkey takes left or right"},
      {"softkey", "right", 0, ScriptAction::SoftKeyRight, "softkey takes left or right"},
      {"alt-slash", nullptr, 0, ScriptAction::AltSlash, "alt-slash takes nothing"},
      {"ok", nullptr, 0, ScriptAction::Ok, "ok takes nothing"},
      {"cancel", nullptr, 0, ScriptAction::Cancel, "cancel takes nothing"},
  };
  const char* usage = nullptr;
  for (const Form& form : kForms) {
    if (!WordIs(words, 0, form.keyword)) continue;
    usage = form.usage;
    const int expected = 1 + (form.argument != nullptr ? 1 : 0) + form.numbers;
    if (words.tooMany || words.count != expected) continue;
    if (form.argument != nullptr && !WordIs(words, 1, form.argument)) continue;
    if (form.numbers >= 1 && !ParseNumber(words, 1, parsed.first)) continue;
    if (form.numbers == 2 && !ParseNumber(words, 2, parsed.second)) continue;
    parsed.action = form.action;
    return true;
  }
  problem = usage != nullptr ? usage : "unknown line";
  return false;
}

}  // namespace platform
