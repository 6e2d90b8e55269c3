#include "shell/problem_number_store.h"

#include "app/problem_board.h"
#include "platform/store/store.h"

namespace tanvorell {

int ProblemBoard::LoadSavedProblemNumber() {
  std::int32_t number = 0;
  if (platform::StoreKey* key = platform::OpenStoreKey(kStoreKeyPath)) {
    platform::ReadStoreValue(key, kStoreValueName, &number, sizeof number);
    platform::CloseStoreKey(key);
  }
  // Nothing stored reads as 0, which means the first problem. Any other value, even one out of
  // range, is taken as it is.
  return number == 0 ? 1 : number;
}

void ProblemBoard::SaveCurrentProblemNumber() {
  platform::StoreKey* key = platform::CreateStoreKey(kStoreKeyPath);
  if (key == nullptr) return;
  const std::int32_t number = currentProblem;
  platform::WriteStoreValue(key, kStoreValueName, kStoreTypeNumber, &number, sizeof number);
  platform::CloseStoreKey(key);
}

}  // namespace tanvorell
