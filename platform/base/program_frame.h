// What the frame around the phone's screen (the desktop window's title and strip, the web
// page's text) reads of a program: the frame data that the problem tool writes from the SGF
// sources beside the packed collection, and the program's status, filled on request. The frame
// only reads: it never draws on the phone's screen and never changes what the program does.
#pragma once

#include <cstdint>

namespace platform {

// Longest texts of the frame data, in bytes of UTF-8 without the terminator; the problem tool
// cuts longer ones at a character's boundary and ends them with "...".
inline constexpr int kFrameNameLimit = 48;
inline constexpr int kFrameGoalLimit = 48;
inline constexpr int kFrameRankLimit = 24;
inline constexpr int kFrameCommentLimit = 160;

// One problem of the collection. Texts are UTF-8 on one line, "" where the source gives none.
struct FrameProblem {
  const char* name;  // "Corner vital point"
  const char* goal;  // "Black to kill"
  const char* rank;  // "20 kyu"
  int columns;       // the section shown
  int rows;
  // The node table's size, the root included; 0 for an empty entry of the collection.
  int nodeCount;
  // FNV-1a (32 bits) of the problem's tree part as the program decodes it, through the last
  // node's '~': the build checks it against the packed text.
  std::uint32_t treeFingerprint;
  // nodeCount comments in the node table's order, node 0 the root's.
  const char* const* comments;
};

enum class FrameOutcome : int { None, Failure, Good, Success };

// The program's state as the frame tells it; a plain copy, filled by the program.
struct ProgramStatus {
  bool loaded = false;  // a problem is on the board
  int problem = 0;      // its number, 1 ... problemCount
  int problemCount = 0;
  int node = 0;  // the node on which the position stands, 0 the root
  int depth = 0;
  int nodeCount = 0;  // of the problem's node table
  // The outcome last shown: Success wins over a failure it followed, a failure over Good.
  FrameOutcome outcome = FrameOutcome::None;
  bool offTree = false;  // the failure is a move the tree does not hold
  bool studyMode = false;
  bool blackToMove = true;
  // While Good: the replies of the last branch (the user's move the next variation returns
  // to) met so far, and those still to meet.
  int linesMet = 0;
  int linesToMeet = 0;
  bool chinese = false;  // the program's interface language
};

// What a program hands the device for its frame (ProgramImage::frame).
struct ProgramFrame {
  // Entry n is problem n, entry 0 unused; problemCount + 1 entries.
  const FrameProblem* problems;
  int problemCount;
  void (*readStatus)(ProgramStatus& status);
  // The menu command that opens the program's own number dialog (Select problem): the page
  // goes to a problem by sending it and typing the number, as its user would.
  std::uint32_t selectProblemCommand;
};

}  // namespace platform
