#include "platform/base/effects_log.h"
#include "platform/base/resources.h"
#include "platform/system/backend.h"
#include "platform/windows/boxes_sounds.h"

namespace platform {

void MessageBeep(std::uint32_t type) {
  LogEffect("beep %s", type == kBeepExclamation ? "exclamation" : "default");
  CurrentBackend().beep(type);
}

bool PlayWave(Instance instance, int waveId, std::uint32_t) {
  const WaveResource* wave = FindWave(instance, waveId);
  if (wave == nullptr || wave->data == nullptr) return false;
  if (!CurrentBackend().playWave(wave->data, wave->size)) return false;
  LogEffect("wave %d", waveId);
  return true;
}

}  // namespace platform
