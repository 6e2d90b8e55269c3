// Small problems for the solving tests, with their nodes numbered as the tree lists them, and
// points written as SGF writes them.
#pragma once

#include <string_view>

#include "app/board_types.h"

namespace tanvorell::solving_test {

// "bb" is column 2, row 2, as SGF writes points.
constexpr BoardPoint At(std::string_view letters) {
  return {letters[0] - 'a' + 1, letters[1] - 'a' + 1};
}

// 0 root
// 1 B bb            two replies
// 2   W ba          reply A
// 3     B ab  RIGHT
// 4   W ab          reply B
// 5     B ba  RIGHT
// 6 B aa            wrong end at the user's own move
// 7 B ca  RIGHT     correct at once
inline constexpr std::string_view kTwoReplies =
    "(;FF[4]SZ[19]VW[aa:hh]AB[cc]AW[dd]"
    "(;B[bb](;W[ba];B[ab]C[RIGHT])(;W[ab];B[ba]C[RIGHT]))"
    "(;B[aa])"
    "(;B[ca]C[RIGHT]))";

// 0 root
// 1 B bb            a single reply
// 2   W cb
// 3     B bc        two replies
// 4       W ab  RIGHT   the line ends with the system's reply
// 5       W ba
// 6         B ab  RIGHT
// 7     B ba
// 8       W bc      wrong end reached by the system's reply
// 9 B cb
// 10  W pass
// 11    B bb  RIGHT
inline constexpr std::string_view kDeepLines =
    "(;FF[4]SZ[19]VW[aa:hh]AB[cc]AW[dd]"
    "(;B[bb];W[cb](;B[bc](;W[ab]C[RIGHT])(;W[ba];B[ab]C[RIGHT]))(;B[ba];W[bc]))"
    "(;B[cb];W[];B[bb]C[RIGHT]))";

// 0 root
// 1 B pass
// 2   W bb
// 3     B cb  RIGHT
// 4 B cb  RIGHT
// 5 B bb
inline constexpr std::string_view kUserPass =
    "(;FF[4]SZ[19]VW[aa:hh]AB[cc]AW[dc]"
    "(;B[];W[bb];B[cb]C[RIGHT])"
    "(;B[cb]C[RIGHT])"
    "(;B[bb]))";

}  // namespace tanvorell::solving_test
