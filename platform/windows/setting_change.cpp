#include "platform/windows/shell_parts.h"

namespace platform {

// The stand-in device has no input panel or other shell settings whose change needs handling.
void HandleSettingChange(Window*, std::uint32_t, std::uint32_t, ActivationRecord*) {}

}  // namespace platform
