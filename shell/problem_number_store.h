// Where the current problem number is kept between runs.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace tanvorell {

inline constexpr platform::WideChar kStoreKeyPath[] = u"Software\\Kavrim\\Tanvorell";
inline constexpr platform::WideChar kStoreValueName[] = u"CurrentProblemNo";
inline constexpr std::uint32_t kStoreTypeNumber = 4;  // a 32-bit number

}  // namespace tanvorell
