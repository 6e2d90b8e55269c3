#include "platform/frame/solved_record.h"

#include "platform/store/device_store.h"
#include "platform/store/store.h"

namespace platform {

namespace {

constexpr WideChar kKeyPath[] = u"Software\\Kavrim\\Tanvorell\\Device frame";
constexpr WideChar kValueName[] = u"SolvedProblems";
constexpr std::uint32_t kTypeNumber = 4;

bool read = false;
std::uint32_t solved = 0;

std::uint32_t StoredRecord() {
  std::uint32_t value = 0;
  StoreKey* key = OpenStoreKey(kKeyPath);
  if (key == nullptr) return 0;
  if (!ReadStoreValue(key, kValueName, &value, sizeof value)) value = 0;
  CloseStoreKey(key);
  return value;
}

bool HasBit(int problem) {
  return problem >= 1 && problem <= kSolvedRecordProblems;
}

}  // namespace

std::uint32_t SolvedProblems() {
  if (!read) {
    solved = StoredRecord();
    read = true;
  }
  return solved;
}

bool IsSolved(int problem) {
  return HasBit(problem) && (SolvedProblems() & (1u << problem)) != 0;
}

void RecordSolved(int problem) {
  if (!HasBit(problem) || IsSolved(problem)) return;
  solved = StoredRecord() | solved | (1u << problem);
  StoreKey* key = CreateStoreKey(kKeyPath);
  if (key == nullptr) return;
  WriteDeviceStoreValue(key, kValueName, kTypeNumber, &solved, sizeof solved);
  CloseStoreKey(key);
}

void ForgetSolvedRecord() {
  read = false;
  solved = 0;
}

}  // namespace platform
