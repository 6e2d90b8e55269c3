// The resources compiled into the trainer, gathered into the table the device looks them up in.
#pragma once

#include "platform/base/resources.h"

namespace tanvorell {

inline constexpr int kStringResourceCount = 29;
inline constexpr int kMenuBarResourceCount = 4;
inline constexpr int kDialogResourceCount = 2;
inline constexpr int kWaveResourceCount = 3;

extern const platform::StringResource stringResources[kStringResourceCount];
extern const platform::MenuBarResource menuBarResources[kMenuBarResourceCount];
extern const platform::DialogTemplateResource dialogResources[kDialogResourceCount];
extern const platform::WaveResource waveResources[kWaveResourceCount];
extern const platform::IconResource iconResource;

extern const platform::ResourceTable resourceTable;

}  // namespace tanvorell
