// A board on the headless test device for the solving tests: problems written as SGF, the
// device's effects record, and what the screen showed at each wait and at the start of each
// sound.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/problem_board.h"
#include "tests/support/solving_problems.h"
#include "tests/support/view_test_device.h"

#include "tests/support/problem_fixture.h"

namespace tanvorell::solving_test {

inline constexpr std::uint32_t kBlackPixel = 0x000000;
inline constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
inline constexpr std::uint32_t kYellowPixel = 0xFFFF00;
inline constexpr std::uint32_t kRedPixel = 0xFF0000;
inline constexpr std::uint32_t kGreenPixel = 0x00FF00;

// The client area as the device showed it at one moment.
struct ShownFrame {
  std::string event;  // "wait" (shown before a blocking wait) or "wave <id>"
  std::vector<std::uint32_t> pixels;
  int width = 0;
  std::uint32_t Pixel(int x, int y) const { return pixels[y * width + x]; }
};

class SolvingTest : public ::testing::Test {
 protected:
  SolvingTest();
  ~SolvingTest() override;

  // Compiles and loads a problem, then forgets the effects of loading it.
  void Load(std::string_view sgf, bool check = true);
  void Play(std::string_view letters) { board.PlayUserMove(At(letters)); }
  void PlayLine(std::initializer_list<std::string_view> moves);
  // The effects recorded since the last call (or the load), one a line.
  std::string TakeEffects();
  std::string Record() const { return board.moveRecord; }
  BoardPoint TenukiPoint() const { return {board.columnsShown, board.rowsShown}; }
  // Places a setup-style stone, as the setup of a problem would, without rules or drawing.
  void PutStone(BoardPoint point, StoneColour colour);
  // Stones of one colour on all nine points of the tenuki block.
  void FillTenukiBlock();

  // What the point shows on the screen now, or in a captured frame.
  enum class Look { Empty, Black, White, HintMark, Other };
  Look PointLook(BoardPoint point, const ShownFrame* frame = nullptr) const;
  bool HasCursorFrame(BoardPoint point, const ShownFrame* frame = nullptr) const;
  bool HasLastMoveMark(BoardPoint point) const;
  // True when the middle of the banner strip's upper (0) or lower (1) half shows text, which
  // stands on white.
  bool BannerHalfHasText(int half, const ShownFrame* frame = nullptr) const;
  // Makes the device refuse (or accept again) every wave.
  static void RefuseWaves(bool refuse);

  // Frames captured since the test began (or since ClearFrames).
  const std::vector<ShownFrame>& Frames() const;
  void ClearFrames();

  TestDevice device;
  ProblemBoard& board;

 private:
  std::uint32_t ClientPixel(const ShownFrame* frame, int x, int y) const;
};

// The first `currentDepth` moves of the record must be the moves of the tree path from the root
// to `currentNode`; a pass node may stand as "TT" or as a stone in the tenuki block. Empty when
// they are, else what is wrong.
std::string PathMismatch(const ProblemBoard& board);

}  // namespace tanvorell::solving_test
