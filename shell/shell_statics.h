// The static items of the shell around the one application object: the language, the handles,
// the activation record, the dialog's work buffer, the number text and the loaded texts.
#pragma once

#include <cstdint>

#include "app/problem_board.h"
#include "platform/base/types.h"
#include "platform/windows/shell_parts.h"
#include "shell/resource_ids.h"

namespace tanvorell {

inline constexpr int kDialogWorkBufferSize = 1024;
inline constexpr int kNumberTextSize = 64;

// The one application object, built by ConstructStatics before the entry function runs.
ProblemBoard& TheProblemBoard();
bool IsProblemBoardBuilt();

extern std::uint8_t uiChinese;
extern platform::Instance instanceHandle;
extern platform::Window* mainWindowHandle;
extern platform::Window* softKeyBar;
extern platform::Menu* menuPopup;
extern platform::ActivationRecord activationRecord;
extern void* dialogWorkBuffer;
extern char numberText[kNumberTextSize];

extern platform::WideChar classNameText[kClassNameCapacity];
extern platform::WideChar titleText[kTitleCapacity];
extern platform::WideChar problemNumberLabelText[kProblemNumberLabelCapacity];
extern platform::WideChar successTextBuffer[kStatusTextCapacity];
extern platform::WideChar failureTextBuffer[kStatusTextCapacity];
extern platform::WideChar goodTextBuffer[kStatusTextCapacity];
extern platform::WideChar continueTextBuffer[kStatusTextCapacity];
extern platform::WideChar instructionCaptionText[kInstructionCaptionCapacity];
extern platform::WideChar instructionText[kInstructionTextCapacity];
extern platform::WideChar aboutCaptionText[kAboutCaptionCapacity];
extern platform::WideChar aboutText[kAboutTextCapacity];

// The id of a string, a menu bar or a dialog template in the interface language.
inline int InLanguage(StringIdPair ids) {
  return uiChinese ? ids.chinese : ids.english;
}

// Builds the application object and puts every shell static at its start value; the device's
// loader calls it once the screen is set up. DestroyStatics destroys the object.
void ConstructStatics();
void DestroyStatics();

}  // namespace tanvorell
