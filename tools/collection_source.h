// The C++ source of the built-in collection: the packed texts in `problemStrings` and the
// problems' names in `problemNames`, entry 0 empty and entries past the last problem empty.
#pragma once

#include <string>
#include <vector>

namespace tanvorell::tools {

struct CollectionEntry {
  std::string packed;
  std::string name;
  std::string file;  // where the problem came from, for the source's comments
};

// A C++ string literal holding exactly the bytes of the text.
std::string CppStringLiteral(const std::string& text);

// Entries are problems 1, 2, ...; at most kProblemCount of them.
std::string CollectionSource(const std::vector<CollectionEntry>& entries);

}  // namespace tanvorell::tools
