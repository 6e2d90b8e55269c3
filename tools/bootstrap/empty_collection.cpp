// The collection of the stage-one problem compiler, which is built before the real collection
// exists: every entry empty.
#include "problems/builtin_collection.h"

namespace tanvorell {

const char* const problemStrings[kProblemCount + 1] = {"", "", "", "", "", "", "", "",
                                                       "", "", "", "", "", "", "", ""};
const char* const problemNames[kProblemCount + 1] = {"", "", "", "", "", "", "", "",
                                                     "", "", "", "", "", "", "", ""};

}  // namespace tanvorell

// Linking a collection library asks for this symbol, so its object is always taken.
extern "C" const int tanvorell_collection_anchor = 0;
