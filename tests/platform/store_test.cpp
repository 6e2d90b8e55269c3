// The registry store file: round trip, missing and corrupt files read as empty, a failed write
// keeps the previous value, and the replacement is atomic.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/effects_log.h"
#include "platform/store/store.h"
#include "platform/store/store_folder.h"
#include "tests/platform/temporary_folder.h"

namespace devicetest {
namespace {

using namespace platform;

constexpr WideChar kKey[] = u"Software\\Kavrim\\Tanvorell";
constexpr WideChar kName[] = u"CurrentProblemNo";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class Store : public testing::Test {
 protected:
  void SetUp() override {
    SetStoreFolder(folder_.Path().c_str());
    RefuseStoreWrites(false);
    RecordEffectsInMemory(true);
  }
  void TearDown() override {
    SetStoreFolder(nullptr);
    RecordEffectsInMemory(false);
  }

  // The number under the key, or `missing` when the key or value cannot be read.
  static std::int32_t ReadNumber(std::int32_t missing = -999) {
    StoreKey* key = OpenStoreKey(kKey);
    if (key == nullptr) return missing;
    std::int32_t number = missing;
    if (!ReadStoreValue(key, kName, &number, sizeof number)) number = missing;
    CloseStoreKey(key);
    return number;
  }

  static bool WriteNumber(std::int32_t number) {
    StoreKey* key = CreateStoreKey(kKey);
    if (key == nullptr) return false;
    const bool written = WriteStoreValue(key, kName, 4, &number, sizeof number);
    CloseStoreKey(key);
    return written;
  }

  TemporaryFolder folder_;
};

TEST_F(Store, RoundTrip_ValuesSurviveAndWritesAreRecorded) {
  EXPECT_EQ(ReadNumber(), -999);
  ASSERT_TRUE(WriteNumber(9));
  ASSERT_TRUE(WriteNumber(-3));
  EXPECT_EQ(ReadNumber(), -3);
  EXPECT_STREQ(RecordedEffects(), "store CurrentProblemNo 9\nstore CurrentProblemNo -3\n");
  // Keys compare without regard to case; another key and another name are missing.
  StoreKey* key = OpenStoreKey(u"software\\kavrim\\TANVORELL");
  ASSERT_NE(key, nullptr);
  std::int32_t number = 0;
  EXPECT_FALSE(ReadStoreValue(key, u"Other", &number, sizeof number));
  std::int16_t tooSmall = 0;
  EXPECT_FALSE(ReadStoreValue(key, kName, &tooSmall, sizeof tooSmall));
  CloseStoreKey(key);
  EXPECT_EQ(OpenStoreKey(u"Software\\Other"), nullptr);
  // Only the store itself is left in the folder: the temporary file was renamed over it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    EXPECT_EQ(entry.path().filename(), "registry");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(Store, CorruptFile_ReadsAsEmptyAndIsReplacedOnWrite) {
  const std::string key = "Software\\Kavrim\\Tanvorell";
  const std::string good =
      "tanvorell-store 1\nK\t" + key + "\nV\t" + key + "\tCurrentProblemNo\t4\t07000000\n";
  WriteText(folder_.Path("registry"), good);
  ASSERT_EQ(ReadNumber(), 7);

  const std::string corrupt[] = {
      "",
      "garbage",
      "tanvorell-store 2\nK\t" + key + "\n",
      "tanvorell-store 1\nV\t" + key + "\tCurrentProblemNo\t4\t07000000\n",  // no key line
      "tanvorell-store 1\nK\t" + key + "\nV\t" + key + "\tCurrentProblemNo\t4\t0700000\n",
      "tanvorell-store 1\nK\t" + key + "\nV\t" + key + "\tCurrentProblemNo\t4\t07zz0000\n",
      "tanvorell-store 1\nK\t" + key + "\nV\t" + key + "\tCurrentProblemNo\tfour\t07000000\n",
      "tanvorell-store 1\nK\t" + key + "\nV\t" + key + "\tCurrentProblemNo\t99999999999\t07\n",
      "tanvorell-store 1\nK\t" + key + "\nV\t" + key + "\tCurrentProblemNo\t4\t" +
          std::string(514, '0') + "\n",
      "tanvorell-store 1\nK\t" + key + "\nK\t" + key + "\n",
      "tanvorell-store 1\nK\t" + key + "\n\nV\t" + key + "\tCurrentProblemNo\t4\t07000000\n",
      "tanvorell-store 1\nK\t" + key + "\textra\n",
      "tanvorell-store 1\nK\t\xff\xfe\n",
      good + std::string(70000, '#'),
  };
  for (const std::string& text : corrupt) {
    WriteText(folder_.Path("registry"), text);
    EXPECT_EQ(ReadNumber(), -999) << text.substr(0, 80);
  }
  ASSERT_TRUE(WriteNumber(5));
  EXPECT_EQ(ReadNumber(), 5);
}

TEST_F(Store, FailedWrite_KeepsThePreviousValue) {
  ASSERT_TRUE(WriteNumber(4));
  const std::string before = ReadText(folder_.Path("registry"));
  ClearRecordedEffects();

  // A file size limit makes every write of the new file fail, also for the superuser.
  rlimit original{};
  getrlimit(RLIMIT_FSIZE, &original);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = original;
  tiny.rlim_cur = 8;
  setrlimit(RLIMIT_FSIZE, &tiny);
  const bool written = WriteNumber(12);
  setrlimit(RLIMIT_FSIZE, &original);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadText(folder_.Path("registry")), before);
  EXPECT_EQ(ReadNumber(), 4);
  EXPECT_STREQ(RecordedEffects(), "");
}

TEST_F(Store, UnwritableFolder_FailsQuietly) {
  ASSERT_TRUE(WriteNumber(4));
  // A folder that cannot be made: its parent is a file.
  const std::string blocked = folder_.Path("file");
  WriteText(blocked, "x");
  SetStoreFolder((blocked + "/store").c_str());
  EXPECT_EQ(CreateStoreKey(kKey), nullptr);
  SetStoreFolder(folder_.Path().c_str());
  EXPECT_EQ(ReadNumber(), 4);

  RefuseStoreWrites(true);
  EXPECT_FALSE(WriteNumber(8));
  RefuseStoreWrites(false);
  EXPECT_EQ(ReadNumber(), 4);
}

}  // namespace
}  // namespace devicetest
