// System services: the running-copy guard, errors, the module, the language, memory, the mouse
// cursor and blocking waits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"

namespace platform {

inline constexpr std::uint32_t kErrorAlreadyExists = 183;

// The named mutex that marks a running copy. LastError() is kErrorAlreadyExists when another
// copy already holds it; null when it cannot be created.
Mutex* CreateNamedMutex(const WideChar* name);
void CloseMutex(Mutex* mutex);
std::uint32_t LastError();
void SetLastError(std::uint32_t error);

Instance ModuleHandle();
// Primary language in the low 10 bits (4 = Chinese, 9 = English), sublanguage above.
std::uint32_t DefaultLanguageId();
inline constexpr std::uint32_t kLanguageEnglish = 0x0409;  // English (United States)
inline constexpr std::uint32_t kLanguageChinese = 0x0804;  // Chinese (simplified)
// The device's setting (--lang); until it is set, the language follows the locale.
void SetDefaultLanguageId(std::uint32_t languageId);
// The language of a locale: the first set one of LC_ALL, LC_MESSAGES and LANG decides, and a
// name beginning with "zh" is Chinese; anything else (or none) is English.
std::uint32_t LanguageIdFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

void* HeapAllocate(std::size_t size);
void HeapFree(void* block);

enum class CursorShape : std::int32_t { Arrow = 32512, Wait = 32514, Hand = 32649 };
void SetCursor(CursorShape shape);
void ShowCursor();

// Shows what has been drawn, then blocks; input meanwhile waits in the queue.
void Wait(std::uint32_t milliseconds);

}  // namespace platform
