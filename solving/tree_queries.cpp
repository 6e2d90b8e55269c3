// Read-only questions about the variation tree: parents, children, the child a point selects,
// the correct moves for a hint, and the step back after a takeback.
#include "app/problem_board.h"

namespace tanvorell {

int ProblemBoard::FindParent(int node) const {
  for (int k = node - 1; k >= 0; --k) {
    if (nodeDepth[k] == nodeDepth[node] - 1) return k;
  }
  return -1;
}

bool ProblemBoard::HasChild(int node) const {
  // The entry after the last node has depth 0, so the last node never has a child.
  if (node < 0 || node + 1 >= kNodeEntries) return false;
  return nodeDepth[node + 1] == nodeDepth[node] + 1;
}

int ProblemBoard::CountChildren(int node) const {
  int count = 0;
  for (int k = node + 1; k < nodeCount && nodeDepth[k] > nodeDepth[node]; ++k) {
    if (nodeDepth[k] == nodeDepth[node] + 1) ++count;
  }
  return count;
}

BoardPoint ProblemBoard::NodeMove(int node) const {
  const char* text = treeText + nodeOffset[node];
  return {LetterToCoordinate(text[1]), LetterToCoordinate(text[2])};
}

bool ProblemBoard::IsCorrectLeaf(int node) const {
  return IsLeaf(node) && treeText[nodeOffset[node] + 3] == '1';
}

int ProblemBoard::FindChildAt(BoardPoint point) const {
  for (int i = currentNode + 1; i < nodeCount; ++i) {
    if (nodeDepth[i] == currentDepth + 1) {
      const BoardPoint move = NodeMove(i);
      // A pass child is selected by the Pass command and by a stone where the pass is shown.
      if (move == point || PlayedPointOf(move) == point) return i;
    } else if (nodeDepth[i] <= currentDepth) {
      break;
    }
  }
  return 0;
}

void ProblemBoard::StepTreeBack() {
  const int movesLeft = CountRecordedMoves(moveRecord);
  if (currentNode > 0 && currentDepth > 0 && currentDepth - movesLeft == 1) {
    const int parent = FindParent(currentNode);
    // Only a broken tree leaves a node below the root without a parent; fall back to the root.
    currentNode = parent < 0 ? 0 : parent;
    currentDepth = nodeDepth[currentNode];
  }
}

int ProblemBoard::CollectCorrectMoves(char* buffer) const {
  constexpr int kMaxLetters = 200;
  buffer[0] = '\0';
  int letters = 0;
  if (!HasChild(currentNode)) return 0;

  char childColumn = 'T';
  char childRow = 'T';
  for (int j = currentNode + 1; j < nodeCount && letters < kMaxLetters; ++j) {
    if (nodeDepth[j] == currentDepth + 1) {
      childColumn = treeText[nodeOffset[j] + 1];
      childRow = treeText[nodeOffset[j] + 2];
    } else if (nodeDepth[j] <= currentDepth) {
      break;
    }
    // Every correct end below a child lists that child once more.
    if (IsCorrectLeaf(j)) {
      buffer[letters++] = childColumn;
      buffer[letters++] = childRow;
    }
  }
  buffer[letters] = '\0';
  return letters;
}

}  // namespace tanvorell
