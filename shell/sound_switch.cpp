#include "platform/windows/shell_parts.h"
#include "shell/command_ids.h"
#include "shell/shell_statics.h"

namespace tanvorell {

// Not stored: every run starts with sound on, as the menu resource's check mark shows.
void ProblemBoard::ToggleSound() {
  soundOn = !soundOn;
  platform::CheckMenuItem(menuPopup, kCommandSound,
                          soundOn ? platform::kMenuChecked : platform::kMenuUnchecked);
}

}  // namespace tanvorell
