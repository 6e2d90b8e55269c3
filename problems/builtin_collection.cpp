#include "problems/builtin_collection.h"

namespace tanvorell {

char recordBuffer[kRecordBufferSize];

}  // namespace tanvorell
