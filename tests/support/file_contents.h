// A whole file's bytes read or written at once, for tests that look at what a run wrote.
#pragma once

#include <string>

namespace tanvorell::support {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces the file's bytes with `text`.
void WriteFile(const std::string& path, const std::string& text);

}  // namespace tanvorell::support
