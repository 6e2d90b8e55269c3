#include "tools/frame_source.h"

#include <memory>

#include "app/problem_board.h"
#include "platform/base/program_frame.h"
#include "tools/collection_source.h"
#include "tools/problem_record.h"

namespace tanvorell::tools {

namespace {

constexpr char kEllipsis[] = "\xE2\x80\xA6";  // U+2026, three bytes

bool IsContinuationByte(char ch) {
  return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

}  // namespace

std::uint32_t TreeFingerprint(std::string_view treeText) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char ch : treeText) {
    hash ^= ch;
    hash *= 16777619u;
  }
  return hash;
}

std::string FrameText(std::string_view text, int limit) {
  std::string line;
  bool blank = false;
  for (char ch : text) {
    const bool isBlank =
        ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
    if (isBlank) {
      blank = !line.empty();
      continue;
    }
    // Other control characters would show as nothing, or break the page's text.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) continue;
    if (blank) line += ' ';
    blank = false;
    line += ch;
  }
  if (static_cast<int>(line.size()) <= limit) return line;
  std::size_t cut = static_cast<std::size_t>(limit) - (sizeof kEllipsis - 1);
  while (cut > 0 && IsContinuationByte(line[cut])) --cut;
  // At a word's end where one ends in the second half, so that no word is left cut.
  const std::size_t space = line.rfind(' ', cut);
  if (space != std::string::npos && space > cut / 2) cut = space;
  while (cut > 0 && line[cut - 1] == ' ') --cut;
  return line.substr(0, cut) + kEllipsis;
}

FrameEntry FrameEntryOf(const CompiledProblem& problem, const std::string& name) {
  FrameEntry entry;
  entry.name = FrameText(name, platform::kFrameNameLimit);
  entry.goal = FrameText(problem.goal, platform::kFrameGoalLimit);
  entry.rank = FrameText(problem.rank, platform::kFrameRankLimit);
  entry.columns = problem.width;
  entry.rows = problem.height;
  entry.comments.push_back(FrameText(problem.goal, platform::kFrameCommentLimit));
  for (std::size_t i = 0; i < problem.nodes.size(); ++i)
    entry.comments.push_back(
        FrameText(i < problem.comments.size() ? problem.comments[i] : std::string(),
                  platform::kFrameCommentLimit));
  entry.treeFingerprint = TreeFingerprint(TreeTextOf(problem));
  return entry;
}

std::string FrameSource(const std::vector<FrameEntry>& entries) {
  std::string source =
      "// The frame data of the built-in collection, written by tanvorell-problems from the SGF\n"
      "// problems beside the packed texts. Made by the build; change the SGF files, not this.\n"
      "#include \"problems/collection_frame.h\"\n\n"
      "namespace tanvorell {\n\n"
      "namespace {\n\n"
      "const char* const kNoComments[] = {\"\"};\n";
  for (std::size_t n = 1; n <= entries.size(); ++n) {
    source += "\nconst char* const kComments" + std::to_string(n) + "[] = {\n";
    for (const std::string& comment : entries[n - 1].comments)
      source += "    " + CppStringLiteral(comment) + ",\n";
    source += "};\n";
  }
  source +=
      "\n}  // namespace\n\n"
      "const platform::FrameProblem collectionFrame[kProblemCount + 1] = {\n"
      "    {\"\", \"\", \"\", 0, 0, 0, 0u, kNoComments},\n";
  for (int n = 1; n <= kProblemCount; ++n) {
    if (n > static_cast<int>(entries.size())) {
      source += "    {\"\", \"\", \"\", 0, 0, 0, 0u, kNoComments},  // " + std::to_string(n) +
                ": no problem\n";
      continue;
    }
    const FrameEntry& entry = entries[n - 1];
    source += "    {" + CppStringLiteral(entry.name) + ", " + CppStringLiteral(entry.goal) + ", " +
              CppStringLiteral(entry.rank) + ", " + std::to_string(entry.columns) + ", " +
              std::to_string(entry.rows) + ", " + std::to_string(entry.comments.size()) + ", " +
              std::to_string(entry.treeFingerprint) + "u, kComments" + std::to_string(n) + "},\n";
  }
  source += "};\n\n}  // namespace tanvorell\n";
  return source;
}

bool FrameMatchesPacked(int nodeCount, std::uint32_t treeFingerprint, std::string_view packed,
                        std::string& why) {
  if (packed.empty()) {
    if (nodeCount == 0) return true;
    why = "the frame has " + std::to_string(nodeCount) + " nodes for an empty packed text";
    return false;
  }
  const auto board = std::make_unique<ProblemBoard>();
  LoadRecordIntoBoard(*board, UnpackText(packed));
  if (board->nodeCount != nodeCount) {
    why = "the frame has " + std::to_string(nodeCount) + " nodes, the packed tree " +
          std::to_string(board->nodeCount);
    return false;
  }
  const std::string_view tree(board->treeText,
                              static_cast<std::size_t>(board->nodeOffset[board->nodeCount]));
  if (TreeFingerprint(tree) != treeFingerprint) {
    why = "the frame's nodes are not the packed tree's, in its order";
    return false;
  }
  return true;
}

}  // namespace tanvorell::tools
