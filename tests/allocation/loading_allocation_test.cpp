// Loading a stored problem (copy, unpack, decode, node table, reset) runs on the static buffers
// and the object's arrays: no heap allocation.
#include <gtest/gtest.h>

#include "platform/drawing/drawing_state.h"
#include "tests/allocation/counting_allocator.h"
#include "tests/support/view_test_device.h"

namespace tanvorell {
namespace {

long LoadEveryProblem(ProblemBoard& board) {
  const long before = AllocationCount() + platform::FontMemoryRequests();
  for (int number = 1; number <= kProblemCount; ++number) {
    board.currentProblem = number;
    board.LoadStoredProblem();
  }
  board.currentProblem = 0;  // out of range: returns at once
  board.LoadStoredProblem();
  return AllocationCount() + platform::FontMemoryRequests() - before;
}

TEST(LoadingAllocation, LoadStoredProblemAllocatesNothing) {
  TestDevice device;
  LoadEveryProblem(*device.board);  // warm-up
  EXPECT_EQ(LoadEveryProblem(*device.board), 0);
  // The loads and their full repaint as the window's paint request draws it.
  const long before = AllocationCount() + platform::FontMemoryRequests();
  device.board->currentProblem = 1;
  device.board->LoadStoredProblem();
  device.Paint();
  EXPECT_EQ(AllocationCount() + platform::FontMemoryRequests() - before, 0);
  EXPECT_TRUE(device.board->problemLoaded);
}

}  // namespace
}  // namespace tanvorell
