#include "tools/sgf.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace sgf {

namespace {

// Deeper paths than this are no problem record; the limit keeps the tree's destruction, the one
// walk that goes down it by calls, well within a small stack.
constexpr int kMaxPathLength = 2000;

bool IsLineBreak(char ch) {
  return ch == '\n' || ch == '\r';
}
bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || IsLineBreak(ch);
}
bool IsUpper(char ch) {
  return ch >= 'A' && ch <= 'Z';
}
bool IsLower(char ch) {
  return ch >= 'a' && ch <= 'z';
}

class Reader {
 public:
  Reader(std::string_view text, std::vector<Fault>& faults) : text_(text), faults_(faults) {}

  bool ParseFirstTree(Node& root) {
    while (!AtEnd() && Peek() != '(') Advance();
    if (AtEnd()) {
      Report("no game tree: the text holds no '('", 1, 1);
      return false;
    }
    std::vector<Node> trees;
    ParseGameTree(trees);
    if (trees.empty()) return false;
    root = std::move(trees.front());
    return !failed_;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  void Advance() {
    const char ch = text_[pos_++];
    if (ch == '\n' || (ch == '\r' && (AtEnd() || Peek() != '\n'))) {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      ++column_;  // continuation bytes of a UTF-8 character share its column
    }
  }

  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
  }

  void Report(std::string message, int line, int column) {
    faults_.push_back({std::move(message), line, column});
    failed_ = true;
  }

  // The character at the reading position, all bytes of a UTF-8 character, quoted for a
  // fault; the position moves past it.
  std::string TakeCharacter() {
    std::string character(1, Peek());
    Advance();
    while (character.size() < 4 && !AtEnd() &&
           (static_cast<unsigned char>(Peek()) & 0xC0) == 0x80 &&
           (static_cast<unsigned char>(character[0]) & 0xC0) == 0xC0) {
      character += Peek();
      Advance();
    }
    return "unexpected '" + character + "'";
  }

  // One game tree that opens at the '(' here, with its variations, each open tree a frame of
  // its own rather than a call, so that nesting costs no stack: the first node of the tree's
  // sequence goes to `into`, the rest of the sequence and the variations hang below it.
  void ParseGameTree(std::vector<Node>& into) {
    struct OpenTree {
      std::vector<Node>* into;
      Node* tail;  // the last node of the sequence so far
      int line, column;
      int pathLength;  // nodes from the root to the tail
    };
    std::vector<OpenTree> open;
    if (!OpenGameTree(open, &into, 0)) return;
    while (!stopped_ && !open.empty()) {
      SkipSpace();
      if (AtEnd()) {
        Report("missing ')' to close the game tree opened here", open.back().line,
               open.back().column);
        stopped_ = true;
        return;
      }
      const char ch = Peek();
      if (ch == ';') {
        OpenTree& tree = open.back();
        if (++tree.pathLength > kMaxPathLength) {
          Report("the tree is deeper than " + std::to_string(kMaxPathLength) + " nodes", line_,
                 column_);
          stopped_ = true;
          return;
        }
        std::vector<Node>& siblings = tree.tail ? tree.tail->children : *tree.into;
        siblings.emplace_back();
        tree.tail = &siblings.back();
        tree.tail->line = line_;
        tree.tail->column = column_;
        Advance();
        ParseProperties(*tree.tail);
      } else if (ch == '(') {
        std::vector<Node>* variations = &open.back().tail->children;
        OpenGameTree(open, variations, open.back().pathLength);
      } else if (ch == ')') {
        Advance();
        open.pop_back();
      } else {
        const int line = line_, column = column_;
        Report(TakeCharacter(), line, column);
      }
    }
  }

  // At '(': a new open tree whose first node must follow; false (the tree skipped) when none
  // does.
  template <typename OpenTrees>
  bool OpenGameTree(OpenTrees& open, std::vector<Node>* into, int pathLength) {
    const int treeLine = line_, treeColumn = column_;
    Advance();  // '('
    SkipSpace();
    if (AtEnd() || Peek() != ';') {
      Report("a game tree must begin with a node ';'", treeLine, treeColumn);
      SkipToClose();
      return false;
    }
    open.push_back({into, nullptr, treeLine, treeColumn, pathLength});
    return true;
  }

  // Skips a game tree that cannot be read, up to and including its ')'.
  void SkipToClose() {
    int open = 1;
    while (!AtEnd() && open > 0) {
      const char ch = Peek();
      if (ch == '[') {
        std::string ignored;
        if (!ReadValue(ignored, "")) return;
        continue;
      }
      if (ch == '(') ++open;
      if (ch == ')') --open;
      Advance();
    }
  }

  void ParseProperties(Node& node) {
    for (;;) {
      SkipSpace();
      if (AtEnd()) return;
      const char ch = Peek();
      if (ch == ';' || ch == '(' || ch == ')') return;
      if (ch == '[') {
        Report("a value without a property identifier", line_, column_);
        std::string ignored;
        if (!ReadValue(ignored, "")) return;
        continue;
      }
      if (!IsUpper(ch) && !IsLower(ch)) {
        const int line = line_, column = column_;
        Report(TakeCharacter(), line, column);
        continue;
      }
      Property property;
      property.line = line_;
      property.column = column_;
      std::string written;
      // Lower-case letters of older files' identifiers ("AddBlack") are not part of the name.
      while (!AtEnd() && (IsUpper(Peek()) || IsLower(Peek()))) {
        written += Peek();
        if (IsUpper(Peek())) property.name += Peek();
        Advance();
      }
      SkipSpace();
      while (!AtEnd() && Peek() == '[') {
        std::string value;
        if (!ReadValue(value, written)) return;
        property.values.push_back(std::move(value));
        SkipSpace();
      }
      if (property.name.empty()) {
        Report("property identifier '" + written + "' has no capital letter", property.line,
               property.column);
        continue;
      }
      if (property.values.empty()) {
        Report("property " + property.name + " has no value", property.line, property.column);
        continue;
      }
      if (node.Find(property.name)) {
        Report("property " + property.name + " given twice in one node", property.line,
               property.column);
        continue;
      }
      node.properties.push_back(std::move(property));
    }
  }

  // At '[': reads one value up to its closing ']'. False when the text ends first.
  bool ReadValue(std::string& value, const std::string& propertyName) {
    const int valueLine = line_, valueColumn = column_;
    Advance();  // '['
    while (!AtEnd()) {
      const char ch = Peek();
      if (ch == ']') {
        Advance();
        return true;
      }
      if (ch == '\\') {
        Advance();
        if (AtEnd()) break;
        const char escaped = Peek();
        Advance();
        if (IsLineBreak(escaped)) {
          // A soft line break: the break is dropped with its backslash; "\r\n" and "\n\r" are one.
          if (!AtEnd() && IsLineBreak(Peek()) && Peek() != escaped) Advance();
          continue;
        }
        value += escaped;
        continue;
      }
      value += ch;
      Advance();
    }
    Report(propertyName.empty() ? std::string("unterminated value: no ']'")
                                : "unterminated value of property " + propertyName + ": no ']'",
           valueLine, valueColumn);
    stopped_ = true;
    return false;
  }

  std::string_view text_;
  std::vector<Fault>& faults_;
  std::size_t pos_ = 0;
  int line_ = 1, column_ = 1;
  bool failed_ = false;
  bool stopped_ = false;  // the rest of the text cannot be read
};

int LetterValue(char ch) {
  if (IsLower(ch)) return ch - 'a' + 1;
  if (IsUpper(ch)) return ch - 'A' + 27;
  return 0;
}

}  // namespace

const Property* Node::Find(std::string_view name) const {
  for (const Property& property : properties)
    if (property.name == name) return &property;
  return nullptr;
}

bool Parse(std::string_view text, Node& root, std::vector<Fault>& faults) {
  root = Node{};
  const std::size_t faultsBefore = faults.size();
  Reader reader(text, faults);
  const bool ok = reader.ParseFirstTree(root);
  return ok && faults.size() == faultsBefore;
}

bool ParsePoint(std::string_view value, Point& point) {
  if (value.size() != 2) return false;
  const int column = LetterValue(value[0]), row = LetterValue(value[1]);
  if (column == 0 || row == 0) return false;
  point = {column, row};
  return true;
}

bool ExpandPointValue(std::string_view value, std::vector<Point>& points) {
  Point first, last;
  if (ParsePoint(value, first)) {
    points.push_back(first);
    return true;
  }
  if (value.size() != 5 || value[2] != ':' || !ParsePoint(value.substr(0, 2), first) ||
      !ParsePoint(value.substr(3, 2), last))
    return false;
  const auto [left, right] = std::minmax(first.column, last.column);
  const auto [top, bottom] = std::minmax(first.row, last.row);
  for (int column = left; column <= right; ++column)
    for (int row = top; row <= bottom; ++row) points.push_back({column, row});
  return true;
}

std::string PointValue(Point point) {
  auto letter = [](int value) {
    return static_cast<char>(value <= 26 ? 'a' + value - 1 : 'A' + value - 27);
  };
  return {letter(point.column), letter(point.row)};
}

}  // namespace sgf
