// The collection of the stage-one problem compiler, which is built before the real collection
// exists: every entry empty.
#include "problems/builtin_collection.h"
#include "problems/collection_frame.h"

namespace tanvorell {

const char* const problemStrings[kProblemCount + 1] = {"", "", "", "", "", "", "", "",
                                                       "", "", "", "", "", "", "", ""};
const char* const problemNames[kProblemCount + 1] = {"", "", "", "", "", "", "", "",
                                                     "", "", "", "", "", "", "", ""};

namespace {
const char* const kNoComments[] = {""};
constexpr platform::FrameProblem kEmpty = {"", "", "", 0, 0, 0, 0u, kNoComments};
}  // namespace

const platform::FrameProblem collectionFrame[kProblemCount + 1] = {
    kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
    kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

}  // namespace tanvorell

// Linking a collection library asks for this symbol, so its object is always taken.
extern "C" const int tanvorell_collection_anchor = 0;
