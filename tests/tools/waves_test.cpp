// The trainer's sounds as tanvorell-waves makes them when the trainer is built.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "shell/resources.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainer_process.h"

namespace tanvorell {
namespace {

std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3u;
  return hash;
}

// The sizes and checksums of the sounds the trainer has always played, so that a change to the
// synthesis, the tool or the compiler that builds it is seen as a change of sound.
TEST(TrainerWaves, AreByteForByteTheSoundsTheTrainerHasAlwaysPlayed) {
  struct Case {
    int id;
    std::size_t size;
    std::uint64_t checksum;
  };
  const Case cases[] = {
      {1999, 1808, 0xe3a0d932a31a6960u},   // the stone's click
      {2030, 13274, 0x45ba51db63365888u},  // the chime for a good line
      {2095, 26504, 0xd936a697ade2fa6du},  // the phrase for a success
  };
  ASSERT_EQ(std::size(waveResources), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const platform::WaveResource& wave = waveResources[i];
    SCOPED_TRACE(cases[i].id);
    EXPECT_EQ(wave.id, cases[i].id);
    ASSERT_EQ(wave.size, cases[i].size);
    EXPECT_EQ(Fnv1a(wave.data, wave.size), cases[i].checksum);
  }
}

std::string WavesTool() {
  return std::string(TANVORELL_BINARY_DIR) + "/tools/waves/tanvorell-waves";
}

TEST(WavesCommand, WritesTheSourceTheTrainerIsBuiltFrom) {
  const support::TemporaryFolder folder("waves");
  const std::string output = folder.Path("waves.cpp");
  const support::CommandRun run =
      support::RunCommand("'" + WavesTool() + "' -o '" + output + "'", folder.Path("errors"));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::string built =
      support::ReadFile(std::string(TANVORELL_BINARY_DIR) + "/wave_resources.cpp");
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(support::ReadFile(output), built);
}

// A run that cannot do its work says why in one line, exits with 2 and leaves nothing behind.
TEST(WavesCommand, AWrongCommandLineOrAnOutputThatCannotBeWrittenIsOneLineAndStatusTwo) {
  const support::TemporaryFolder folder("waves"), errors("waves-errors");
  const std::string missing = folder.Path("missing/waves.cpp");
  struct Case {
    std::string arguments;
    std::string errorsStart;
  };
  const Case cases[] = {
      {"", "usage: tanvorell-waves -o OUT.cpp"},
      {"-o", "usage: tanvorell-waves -o OUT.cpp"},
      {"-x out.cpp", "usage: tanvorell-waves -o OUT.cpp"},
      {"-o out.cpp extra", "usage: tanvorell-waves -o OUT.cpp"},
      {"-o '" + missing + "'", "tanvorell-waves: cannot write " + missing + ": "},
      {"-o '" + folder.Path() + "'", "tanvorell-waves: cannot write " + folder.Path() + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const support::CommandRun run =
        support::RunCommand("cd '" + folder.Path() + "' && '" + WavesTool() + "' " + c.arguments,
                            errors.Path("errors"));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.starts_with(c.errorsStart)) << run.errors;
    EXPECT_EQ(support::LineCount(run.errors), 1) << run.errors;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
}

}  // namespace
}  // namespace tanvorell
