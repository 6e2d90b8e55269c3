// tanvorell-waves: synthesises the trainer's sounds into the C++ source of its wave resources.
//   tanvorell-waves -o OUT.cpp
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/output_file.h"
#include "tools/waves/trainer_sounds.h"
#include "tools/waves/wave_source.h"
#include "tools/waves/wave_synthesis.h"

namespace {

// Shares its value with kOutputStatus, so a caller sees the same exit status for both failures and
// only the stderr text tells them apart.
constexpr int kUsageStatus = 2;
constexpr int kOutputStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace tanvorell::tools;
  // The count includes the program name; testing it first keeps strcmp from reading an absent
  // argument.
  if (argc != 3 || std::strcmp(argv[1], "-o") != 0) {
    std::fprintf(stderr, "usage: tanvorell-waves -o OUT.cpp\n");
    return kUsageStatus;
  }
  const char* output = argv[2];

  std::vector<MadeWave> waves;
  // WaveSamples rounds down to whole samples: 50 ms gives 22050 * 50 / 1000 = 1102.
  for (const Sound& sound : TrainerSounds())
    waves.push_back({sound.resourceId, sound.what,
                     SynthesiseWave(WaveSamples(sound.milliseconds), sound.tones, sound.noise)});
  const std::string source = WaveResourcesSource(waves);

  char problem[160];
  // The text is complete in memory before the output is touched; problem is read only on failure.
  if (!platform::WriteWholeOutputFile(output, source.data(), source.size(), problem,
                                      sizeof problem)) {
    std::fprintf(stderr, "tanvorell-waves: cannot write %s: %s\n", output, problem);
    return kOutputStatus;
  }
  return 0;
}
