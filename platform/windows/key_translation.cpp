#include "platform/windows/windowing.h"

namespace platform {

void TranslateMessage(const Message& message) {
  if (message.message != kMsgKeyDown) return;
  std::uint32_t character = 0;
  if (message.first >= '0' && message.first <= '9') {
    character = message.first;  // the digit keys' codes are their characters
  } else if (message.first == kKeyStar) {
    character = '*';
  } else if (message.first == kKeyPound) {
    character = '#';
  } else {
    return;
  }
  PostMessage(message.window, kMsgChar, character, message.second);
}

}  // namespace platform
