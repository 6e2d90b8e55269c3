#include "platform/frame/frame_lines.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr char kSeparator[] = " \xC2\xB7 ";  // " · "

// Appends to a terminated UTF-8 buffer, cutting at a character's boundary when it is full.
class TextWriter {
 public:
  TextWriter(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {
    if (capacity_ > 0) buffer_[0] = '\0';
  }
  void Add(const char* text) { Add(text, std::strlen(text)); }
  void Add(const char* text, std::size_t length) {
    if (capacity_ == 0) return;
    std::size_t room = capacity_ - 1 - size_;
    if (length > room) {
      length = room;
      while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(buffer_ + size_, text, length);
    size_ += length;
    buffer_[size_] = '\0';
  }
  void Number(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    Add(digits);
  }
  std::size_t Size() const { return size_; }
  char Last() const { return size_ > 0 ? buffer_[size_ - 1] : '\0'; }

 private:
  char* buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameWords(const char* text, std::size_t length, const char* words) {
  if (std::strlen(words) != length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (Lower(text[i]) != Lower(words[i])) return false;
  return true;
}

bool StartsWithWords(const char* text, std::size_t length, const char* words) {
  const std::size_t wordsLength = std::strlen(words);
  return wordsLength <= length && SameWords(text, wordsLength, words);
}

struct Phrase {
  const char* english;
  const char* chinese;
};

// The collection's words for results and reasons, as its rule writes them.
constexpr Phrase kClauses[] = {
    {"white is dead", "白死"},
    {"white dies", "白死"},
    {"white lives", "白活"},
    {"black lives", "黑活"},
    {"black dies", "黑死"},
    {"black is dead", "黑死"},
    {"white gets a ko", "白成劫"},
    {"black gets a ko", "黑成劫"},
    {"only a ko", "只成劫"},
    {"ko", "劫"},
    {"seki", "双活"},
    {"white takes the vital point", "白占要点"},
    {"black takes the vital point", "黑占要点"},
    {"black ends in bent four in the corner", "黑成盘角曲四"},
    {"white ends in bent four in the corner", "白成盘角曲四"},
};

constexpr Phrase kGoals[] = {
    {"Black to kill", "黑先杀"},    {"Black to live", "黑先活"},        {"Black to play", "黑先"},
    {"Black to make ko", "黑先劫"}, {"Black to make seki", "黑先双活"},
};

const char* ChineseClause(const char* text, std::size_t length) {
  for (const Phrase& phrase : kClauses)
    if (SameWords(text, length, phrase.english)) return phrase.chinese;
  return nullptr;
}

bool IsBlank(char c) {
  return c == ' ';
}

// The clauses of a comment's result, split at "; " and " and ", all of them known; false (and
// nothing written) when any is not.
bool WriteChineseClauses(const char* text, std::size_t length, TextWriter& out) {
  constexpr int kMaxClauses = 16;
  const char* chineseClauses[kMaxClauses];
  const char* joints[kMaxClauses];
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = start;
    const char* joint = nullptr;
    std::size_t skip = 0;
    for (; at < length; ++at) {
      if (text[at] == ';') {
        joint = "；";
        skip = 1;
        break;
      }
      if (StartsWithWords(text + at, length - at, " and ")) {
        joint = "，";
        skip = 5;
        break;
      }
    }
    std::size_t from = start, to = at;
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && (IsBlank(text[to - 1]) || text[to - 1] == '.')) --to;
    const char* chinese = ChineseClause(text + from, to - from);
    if (chinese == nullptr || count == kMaxClauses) return false;
    chineseClauses[count] = chinese;
    joints[count] = joint;
    ++count;
    if (joint == nullptr) break;
    start = at + skip;
  }
  for (int k = 0; k < count; ++k) {
    out.Add(chineseClauses[k]);
    if (joints[k] != nullptr) out.Add(joints[k]);
  }
  return true;
}

}  // namespace

void WriteGoal(const char* goal, bool chinese, char* buffer, std::size_t capacity) {
  TextWriter out(buffer, capacity);
  if (chinese) {
    for (const Phrase& phrase : kGoals) {
      if (SameWords(goal, std::strlen(goal), phrase.english)) {
        out.Add(phrase.chinese);
        return;
      }
    }
  }
  out.Add(goal);
}

void WriteRank(const char* rank, bool chinese, char* buffer, std::size_t capacity) {
  TextWriter out(buffer, capacity);
  const std::size_t length = std::strlen(rank);
  std::size_t digits = 0;
  while (digits < length && rank[digits] >= '0' && rank[digits] <= '9') ++digits;
  if (chinese && digits > 0 && digits < length) {
    const char* unit = rank + digits;
    while (IsBlank(*unit)) ++unit;
    const std::size_t unitLength = std::strlen(unit);
    const char* chineseUnit = SameWords(unit, unitLength, "kyu")   ? "级"
                              : SameWords(unit, unitLength, "dan") ? "段"
                                                                   : nullptr;
    if (chineseUnit != nullptr) {
      out.Add(rank, digits);
      out.Add(chineseUnit);
      return;
    }
  }
  out.Add(rank);
}

void WriteComment(const char* comment, bool chinese, char* buffer, std::size_t capacity) {
  TextWriter out(buffer, capacity);
  if (!chinese) {
    out.Add(comment);
    return;
  }
  const char* text = comment;
  std::size_t length = std::strlen(text);
  const char* verdict = nullptr;
  if (StartsWithWords(text, length, "wrong")) {
    verdict = "错：";
    text += 5;
  } else if (StartsWithWords(text, length, "right")) {
    verdict = "正解：";
    text += 5;
  } else if (StartsWithWords(text, length, "correct")) {
    verdict = "正解：";
    text += 7;
  }
  if (verdict != nullptr) {
    while (*text == ' ' || *text == ':' || *text == '-') ++text;
    length = std::strlen(text);
    if (length == 0) {
      // The verdict alone, without its colon.
      out.Add(verdict, std::strlen(verdict) - 3);
      return;
    }
  }
  char clauses[kFrameLineCapacity];
  TextWriter translated(clauses, sizeof clauses);
  if (!WriteChineseClauses(text, length, translated)) {
    out.Add(comment);
    return;
  }
  if (verdict != nullptr) out.Add(verdict);
  out.Add(clauses);
}

void ComposeFrameLines(const ProgramFrame& frame, const ProgramStatus& status, bool solved,
                       FrameLines& lines) {
  lines = FrameLines{};
  const bool chinese = status.chinese;
  TextWriter problem(lines.problem, sizeof lines.problem);
  if (status.problem < 1) return;
  problem.Number(status.problem);
  problem.Add(" / ");
  problem.Number(status.problemCount);
  if (solved) {
    problem.Add(" ");
    problem.Add(kSolvedMark);
  }
  const bool known = status.loaded && status.problem <= frame.problemCount && frame.problems;
  if (!known) return;
  const FrameProblem& data = frame.problems[status.problem];
  char part[kFrameLineCapacity];
  if (data.name[0] != '\0') {
    problem.Add(kSeparator);
    problem.Add(data.name);
  }
  if (data.goal[0] != '\0') {
    WriteGoal(data.goal, chinese, part, sizeof part);
    problem.Add(kSeparator);
    problem.Add(part);
  }
  if (data.rank[0] != '\0') {
    WriteRank(data.rank, chinese, part, sizeof part);
    problem.Add(kSeparator);
    problem.Add(part);
  }

  TextWriter turn(lines.turn, sizeof lines.turn);
  if (status.outcome == FrameOutcome::Success) {
    // The line is over: the next key starts again or goes on, whoever moved last.
    turn.Add(chinese ? "已解" : "Solved");
  } else if (status.studyMode) {
    turn.Add(chinese ? "研究模式：自由落子，不作判断；"
                     : "Study mode: stones go down freely, unjudged; ");
    turn.Add(status.blackToMove
                 ? (chinese ? "黑方落子。按 0 结束。" : "Black to play. 0 ends it.")
                 : (chinese ? "白方落子。按 0 结束。" : "White to play. 0 ends it."));
  } else {
    turn.Add(status.blackToMove ? (chinese ? "黑方落子" : "Black to play")
                                : (chinese ? "白方落子" : "White to play"));
  }

  lines.shown = status.outcome;
  TextWriter outcome(lines.outcome, sizeof lines.outcome);
  switch (status.outcome) {
    case FrameOutcome::None:
      break;
    case FrameOutcome::Failure: {
      outcome.Add(chinese ? "失败。" : "Failure. ");
      // The comment applies only to a node of this problem's own table.
      const bool ownNode = status.nodeCount == data.nodeCount && status.node >= 0 &&
                           status.node < data.nodeCount && !status.offTree;
      const char* comment = ownNode ? data.comments[status.node] : "";
      if (status.offTree) {
        outcome.Add(chinese ? "这一步不在本题的变化中。"
                            : "This move is not in the problem's tree.");
      } else if (comment[0] != '\0') {
        WriteComment(comment, chinese, part, sizeof part);
        outcome.Add(part);
        if (outcome.Last() != '.') outcome.Add(chinese ? "。" : ".");
      } else {
        outcome.Add(chinese ? "这一变化的结果不对。" : "This line ends wrong.");
      }
      outcome.Add(chinese ? "返回键或 1 悔棋。" : " Back or 1 takes back.");
      break;
    }
    case FrameOutcome::Good: {
      const int replies = status.linesMet + status.linesToMeet;
      if (chinese) {
        outcome.Add("好。最后一个分支的 ");
        outcome.Number(replies);
        outcome.Add(" 个应手已见 ");
        outcome.Number(status.linesMet);
        outcome.Add(" 个，还剩 ");
        outcome.Number(status.linesToMeet);
        outcome.Add(" 个。按任意键走下一变化。");
      } else {
        outcome.Add("Good. Replies at the last branch: ");
        outcome.Number(status.linesMet);
        outcome.Add(" of ");
        outcome.Number(replies);
        outcome.Add(" met, ");
        outcome.Number(status.linesToMeet);
        outcome.Add(" to go. Any key plays the next.");
      }
      break;
    }
    case FrameOutcome::Success: {
      // Past the last problem comes the first, as the trainer goes on.
      const int next = status.problem >= status.problemCount ? 1 : status.problem + 1;
      if (chinese) {
        outcome.Add("成功！→ 或 ↓ 进入第 ");
        outcome.Number(next);
        outcome.Add(" 题；# 重做本题。");
      } else {
        outcome.Add("Success! \xE2\x86\x92 or \xE2\x86\x93 goes on to problem ");
        outcome.Number(next);
        outcome.Add("; # plays this one again.");
      }
      break;
    }
  }
}

}  // namespace platform
