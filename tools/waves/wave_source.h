// The C++ source of the trainer's wave resources: each wave's file as bytes, and the table
// that gives them their resource ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tanvorell::tools {

struct MadeWave {
  std::string resourceId;  // the trainer's name for the id, such as kWaveStone
  std::string what;        // one line for a comment
  std::vector<std::uint8_t> file;
};

std::string WaveResourcesSource(const std::vector<MadeWave>& waves);

}  // namespace tanvorell::tools
