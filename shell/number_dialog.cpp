#include "shell/number_dialog.h"

#include <cstdio>

#include "platform/system/system.h"
#include "platform/windows/boxes_sounds.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/windowing.h"
#include "shell/command_ids.h"
#include "shell/number_parse.h"
#include "shell/result_codes.h"
#include "shell/shell_statics.h"

namespace tanvorell {

namespace {
constexpr std::intptr_t kDialogOk = 1;
constexpr std::intptr_t kDialogClosed = 0;
constexpr int kNoNumber = -1;
constexpr std::uint32_t kDialogSetUpFlags =
    platform::kDialogFullScreen | platform::kDialogInputPanelDown;
constexpr platform::WideChar kStarKey = u'*';
constexpr platform::WideChar kFullStop = u'.';

// Formats into a wide buffer through a narrow one; only digits, signs and letters occur.
template <int capacity, typename... Values>
void FormatWide(platform::WideChar (&buffer)[capacity], const char* format, Values... values) {
  char narrow[capacity];
  std::snprintf(narrow, sizeof narrow, format, values...);
  int i = 0;
  for (; narrow[i] != '\0'; ++i) buffer[i] = static_cast<unsigned char>(narrow[i]);
  buffer[i] = 0;
}

// The failure code of a platform error: positive errors take the standard system-error form.
std::int32_t FailureCodeOf(std::uint32_t error) {
  const auto signedError = static_cast<std::int32_t>(error);
  if (signedError > 0) return static_cast<std::int32_t>(0x80070000u | (error & 0xFFFFu));
  return signedError;
}

bool IsBackKeyRelease(std::uint32_t second) {
  return (second >> 16) == platform::kKeyBack && (second & platform::kHotKeyRelease) != 0;
}
}  // namespace

int ProblemBoard::AskProblemNumber(platform::Window* owner) {
  const std::intptr_t result =
      platform::RunModalDialog(instanceHandle, InLanguage(kDialogNumber), owner, NumberDialogProc);
  if (result == kDialogOk) return ParseProblemNumber(numberText);
  if (result < 0) {
    const std::uint32_t error = platform::LastError();
    platform::MessageBeep(platform::kBeepExclamation);
    platform::WideChar text[32];
    FormatWide(text, "%d %x", static_cast<int>(error), static_cast<unsigned>(error));
    platform::MessageBox(nullptr, text, nullptr, platform::kBoxOk);
  }
  return kNoNumber;
}

std::intptr_t NumberDialogProc(platform::Window* dialog, std::uint32_t message, std::uint32_t first,
                               std::uint32_t second) {
  switch (message) {
    case platform::kMsgInitDialog:
      InitNumberDialog(dialog);
      return true;
    case platform::kMsgActivate:
      // The entry field keeps the focus whenever the dialog is active, so typing reaches it.
      if ((first & 0xFFFF) != 0)
        platform::SetFocus(platform::GetDialogItem(dialog, kControlNumberEntry));
      return true;
    case platform::kMsgClose:
      platform::EndDialog(dialog, kDialogClosed);
      return true;
    case platform::kMsgCommand:
      switch (static_cast<int>(first & 0xFFFF)) {
        case kCommandQuit:
        case kCommandDialogCancel:
          platform::EndDialog(dialog, kDialogClosed);
          return true;
        case kCommandDialogOk:
          ReadNumberEntry(dialog);
          platform::EndDialog(dialog, kDialogOk);
          return true;
        default:
          return false;
      }
    case platform::kMsgHotKey:
      if (IsBackKeyRelease(second)) platform::ForwardBackKeyToFocus(dialog);
      return false;
    default:
      return false;
  }
}

bool InitNumberDialog(platform::Window* dialog) {
  if (!platform::InitFullScreenDialog(dialog, kDialogSetUpFlags)) {
    platform::DestroyWindow(dialog);
    return true;
  }
  platform::Window* bar =
      platform::CreateSoftKeyBar(dialog, instanceHandle, InLanguage(kMenuBarNumberDialog), 0);
  if (bar == nullptr) {
    platform::DestroyWindow(dialog);
    return true;
  }
  platform::TakeOverKey(bar, platform::kKeyBack, platform::kBackKeyOverride);

  platform::Window* entry = platform::GetDialogItem(dialog, kControlNumberEntry);
  if (platform::SendMessage(entry, platform::kMsgEditInputMode, platform::kEditModeNumbers, 0) ==
      0) {
    platform::DestroyWindow(dialog);
    return true;
  }
  if (SubclassNumberEdit(entry) < 0) {
    platform::DestroyWindow(dialog);
    return true;
  }

  platform::SetWindowText(dialog, problemNumberLabelText);
  platform::SetDialogItemText(dialog, kControlNumberLabel, problemNumberLabelText);
  platform::WideChar current[16];
  FormatWide(current, "%d", static_cast<int>(TheProblemBoard().currentProblem));
  platform::SetDialogItemText(dialog, kControlCurrentNumber, current);

  platform::SetFocus(entry);
  return true;
}

std::int32_t SubclassNumberEdit(platform::Window* field) {
  if (platform::GetWindowUserData(field) != 0) return kFailed;

  platform::SetLastError(0);
  platform::SetWindowUserData(field,
                              reinterpret_cast<std::intptr_t>(platform::GetWindowProc(field)));
  std::uint32_t error = platform::LastError();
  if (error == 0) {
    platform::SetWindowProc(field, NumberEditProc);
    error = platform::LastError();
  }
  return error == 0 ? kSucceeded : FailureCodeOf(error);
}

std::intptr_t NumberEditProc(platform::Window* field, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second) {
  const auto previous = reinterpret_cast<platform::WindowProc>(platform::GetWindowUserData(field));
  // The star key stands for a full stop, which ends the number when it is read.
  if (message == platform::kMsgChar && first == kStarKey) first = kFullStop;
  return platform::CallWindowProc(previous, field, message, first, second);
}

void ReadNumberEntry(platform::Window* dialog) {
  platform::Window* entry = platform::GetDialogItem(dialog, kControlNumberEntry);
  int capacity = platform::GetWindowTextLength(entry) + 1;
  if (capacity > kNumberEntryMaxCharacters + 1) capacity = kNumberEntryMaxCharacters + 1;
  auto* wide = static_cast<platform::WideChar*>(dialogWorkBuffer);
  platform::GetWindowText(entry, wide, capacity);
  NarrowEntryText(wide, capacity, numberText);
}

}  // namespace tanvorell
