// The headless device's script: input events, one a line.
//   key N | back | tap X Y | stylus-move X Y | right-click X Y | command ID
//   softkey left | softkey right | alt-slash | type TEXT | ok | cancel
//   dump FILE | screenshot FILE
// Blank lines and lines whose first character other than a space is '#' are skipped. Words are
// separated by spaces or tabs; TEXT is the rest of the line after the one separator following
// "type", FILE the rest of the line without surrounding blanks. Numbers are decimal, 0 to 65535.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class ScriptAction {
  Skip,
  Key,
  Back,
  Tap,
  StylusMove,
  RightClick,
  Command,
  SoftKeyLeft,
  SoftKeyRight,
  AltSlash,
  Type,
  Ok,
  Cancel,
  Dump,
  Screenshot,
};

struct ScriptLine {
  ScriptAction action = ScriptAction::Skip;
  std::uint32_t first = 0;   // key code, command id, x
  std::uint32_t second = 0;  // y
  std::u16string text;       // the characters of `type`
  std::string path;          // the file of `dump` and `screenshot`
};

// One line without its line break (a trailing '\r' is ignored); false with a short reason (no
// line number) in `problem` when it is malformed.
bool ParseScriptLine(const char* line, std::size_t length, ScriptLine& parsed,
                     const char*& problem);

}  // namespace platform
