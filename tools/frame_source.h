// The C++ source of the frame data beside the built-in collection (`collectionFrame`): each
// problem's name, goal, rank, section and node comments in the node table's order, with the
// node count and the tree's fingerprint that tie it to the packed text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiled_problem.h"

namespace tanvorell::tools {

struct FrameEntry {
  std::string name, goal, rank;
  int columns = 0, rows = 0;
  std::vector<std::string> comments;  // the root's first, then the nodes in listing order
  std::uint32_t treeFingerprint = 0;
};

// FNV-1a (32 bits) of a tree part.
std::uint32_t TreeFingerprint(std::string_view treeText);

// A text for the frame: on one line, runs of blanks as one space, at most `limit` bytes, cut
// at a character's boundary and ended with "…" when it is longer.
std::string FrameText(std::string_view text, int limit);

// The entry of a compiled problem, its texts cut to the frame's limits; its name as `name`
// (the file's stem where the SGF gives none).
FrameEntry FrameEntryOf(const CompiledProblem& problem, const std::string& name);

// Entries are problems 1, 2, ...; at most kProblemCount of them.
std::string FrameSource(const std::vector<FrameEntry>& entries);

// A frame entry's node count and fingerprint against the packed text it stands beside, decoded
// and loaded by the program's own code: the same node count and the same tree, node by node.
// False with the reason. Needs the device's screen set up (the board is built to load it).
bool FrameMatchesPacked(int nodeCount, std::uint32_t treeFingerprint, std::string_view packed,
                        std::string& why);

}  // namespace tanvorell::tools
