#include "tools/waves/wave_source.h"

namespace tanvorell::tools {

namespace {

constexpr std::size_t kBytesPerLine = 16;

std::string Hex(std::uint8_t byte) {
  static const char kDigits[] = "0123456789abcdef";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

}  // namespace

std::string WaveResourcesSource(const std::vector<MadeWave>& waves) {
  std::string source =
      "// The trainer's sounds, synthesised by tanvorell-waves (tools/waves/).\n"
      "// Made by the build; change tools/waves/trainer_sounds.cpp, not this file.\n"
      "#include <cstdint>\n\n"
      "#include \"app/problem_board.h\"\n"
      "#include \"shell/resources.h\"\n\n"
      "namespace tanvorell {\n\n"
      "namespace {\n";
  for (const MadeWave& wave : waves) {
    source += "\n// " + wave.what + ": " + std::to_string(wave.file.size()) + " bytes.\n";
    source += "constexpr std::uint8_t " + wave.resourceId + "File[] = {";
    for (std::size_t at = 0; at < wave.file.size(); ++at) {
      source += at % kBytesPerLine == 0 ? "\n    " : " ";
      source += Hex(wave.file[at]) + ",";
    }
    source += "\n};\n";
  }
  source += "\n}  // namespace\n\nconstexpr platform::WaveResource waveResources[] = {\n";
  for (const MadeWave& wave : waves)
    source += "    {" + wave.resourceId + ", " + wave.resourceId + "File, sizeof " +
              wave.resourceId + "File},\n";
  source +=
      "};\n"
      "static_assert(waveResources[kWaveResourceCount - 1].size != 0, \"a wave is missing\");\n\n"
      "}  // namespace tanvorell\n";
  return source;
}

}  // namespace tanvorell::tools
