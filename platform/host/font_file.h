// Where a font family's file is on this system.
#pragma once

#include <cstddef>

namespace platform {

// The file of a font family and the face inside it. A family that the system's packages keep at a
// fixed place (Debian's Unifont) is taken from there when the file is there, which spares a full
// fontconfig start (reading its whole configuration and font cache); any other family, or one
// whose file is not in its place, is asked of fontconfig. False, with a one-line message on
// standard error, when neither has that family.
bool FindFontFile(const char* family, char* path, std::size_t capacity, int& faceIndex);

}  // namespace platform
