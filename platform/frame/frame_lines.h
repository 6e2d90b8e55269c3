// The frame's texts, in the program's language, from the frame data and the program's status:
// the problem line, whose move it is, and what the last outcome means. Both the desktop window
// and the web page show these same texts; nothing here draws or changes the program.
#pragma once

#include <cstddef>

#include "platform/base/program_frame.h"

namespace platform {

inline constexpr int kFrameLineCapacity = 512;  // bytes of UTF-8, terminator included

struct FrameLines {
  // "3 / 15 · Corner vital point · Black to kill · 20 kyu", with a mark beside the number
  // when the problem is in the solved record.
  char problem[kFrameLineCapacity] = {};
  // "Black to play", study mode's free placement, or "Solved" once the problem is.
  char turn[kFrameLineCapacity] = {};
  // After Failure the reason (the tree's comment at the wrong end), after Good the replies of
  // the last branch met and left, after Success the keys that go on; "" with no outcome.
  char outcome[kFrameLineCapacity] = {};
  FrameOutcome shown = FrameOutcome::None;
};

// The mark beside a solved problem's number.
inline constexpr char kSolvedMark[] = "\xE2\x9C\x93";  // U+2713

// The lines for `status`; `solved` says whether its problem is in the solved record. Before a
// problem is loaded, or for a number the frame data does not hold, the problem line is the
// number alone and the other lines are empty.
void ComposeFrameLines(const ProgramFrame& frame, const ProgramStatus& status, bool solved,
                       FrameLines& lines);

// A problem's goal and rank in the language asked for: the collection's English words turned
// into Chinese ("Black to kill", "20 kyu"); other texts stay as they are.
void WriteGoal(const char* goal, bool chinese, char* buffer, std::size_t capacity);
void WriteRank(const char* rank, bool chinese, char* buffer, std::size_t capacity);
// A node's comment in the language asked for: the collection's words for results and reasons
// ("Wrong: white lives; white takes the vital point") turned clause by clause into Chinese.
void WriteComment(const char* comment, bool chinese, char* buffer, std::size_t capacity);

}  // namespace platform
