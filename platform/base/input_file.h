// Reading a whole input file (a tool's input) with a size limit: a folder, a file larger than
// the limit or one that cannot be read is a failure with a one-line reason, never a partial text.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// False with the reason in `problem` ("it is a folder", "it is larger than N bytes", ...).
bool ReadInputFile(const char* path, std::size_t limit, std::string& text, char* problem,
                   std::size_t capacity);

}  // namespace platform
