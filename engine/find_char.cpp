#include "engine/find_char.h"

namespace tanvorell {

int FindChar(const char* text, char ch) {
  for (int i = 0; text[i] != '\0'; ++i)
    if (static_cast<signed char>(text[i]) == static_cast<signed char>(ch)) return i;
  return -1;
}

}  // namespace tanvorell
