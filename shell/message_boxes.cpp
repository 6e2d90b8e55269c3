#include "platform/windows/boxes_sounds.h"
#include "shell/shell_statics.h"

namespace tanvorell {

void ProblemBoard::ShowInstructionBox() {
  platform::MessageBox(nullptr, instructionText, instructionCaptionText, platform::kBoxOk);
}

int ProblemBoard::ShowAboutBox() {
  platform::MessageBox(nullptr, aboutText, aboutCaptionText, platform::kBoxOk);
  return 1;
}

}  // namespace tanvorell
