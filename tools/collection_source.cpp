#include "tools/collection_source.h"

#include "app/problem_board.h"

namespace tanvorell::tools {

namespace {

constexpr std::size_t kLiteralPiece = 72;  // characters of a packed text per source line

// A name on one comment line.
std::string CommentText(const std::string& text) {
  std::string line;
  for (char ch : text) line += (ch == '\n' || ch == '\r') ? ' ' : ch;
  return line;
}

}  // namespace

// The packed alphabet holds the backslash; bytes outside printable ASCII (UTF-8 included) are
// written as three-digit octal escapes, so that a digit after one stays a digit.
std::string CppStringLiteral(const std::string& text) {
  std::string literal = "\"";
  for (unsigned char ch : text) {
    if (ch == '\\' || ch == '"') {
      literal += '\\';
      literal += static_cast<char>(ch);
    } else if (ch < 0x20 || ch >= 0x7F) {
      static const char kDigits[] = "01234567";
      literal += '\\';
      literal += kDigits[(ch >> 6) & 7];
      literal += kDigits[(ch >> 3) & 7];
      literal += kDigits[ch & 7];
    } else {
      literal += static_cast<char>(ch);
    }
  }
  return literal + "\"";
}

std::string CollectionSource(const std::vector<CollectionEntry>& entries) {
  std::string source =
      "// The built-in problem collection, compiled by tanvorell-problems from the SGF problems.\n"
      "// Made by the build; change the SGF files, not this file.\n"
      "#include \"problems/builtin_collection.h\"\n\n"
      "namespace tanvorell {\n\n"
      "const char* const problemStrings[kProblemCount + 1] = {\n"
      "    \"\",\n";
  for (int n = 1; n <= kProblemCount; ++n) {
    if (n > static_cast<int>(entries.size())) {
      source += "    // " + std::to_string(n) + ": no problem\n    \"\",\n";
      continue;
    }
    const CollectionEntry& entry = entries[n - 1];
    source += "    // " + std::to_string(n) + ": " + CommentText(entry.name) + " (" +
              CommentText(entry.file) + ")\n";
    if (entry.packed.empty()) source += "    \"\"";
    for (std::size_t at = 0; at < entry.packed.size(); at += kLiteralPiece) {
      if (at > 0) source += "\n";
      source += "    " + CppStringLiteral(entry.packed.substr(at, kLiteralPiece));
    }
    source += ",\n";
  }
  source += "};\n\nconst char* const problemNames[kProblemCount + 1] = {\n    \"\",\n";
  for (int n = 1; n <= kProblemCount; ++n) {
    const bool given = n <= static_cast<int>(entries.size());
    source += "    " + CppStringLiteral(given ? entries[n - 1].name : std::string()) + ",\n";
  }
  source +=
      "};\n\n}  // namespace tanvorell\n\n"
      "// Linking a collection library asks for this symbol, so its object is always taken.\n"
      "extern \"C\" const int tanvorell_collection_anchor = 1;\n";
  return source;
}

}  // namespace tanvorell::tools
