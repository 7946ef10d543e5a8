#include "host/HeapPolicy.h"

#include <malloc.h>

namespace host {

void keepFreedHeap() { mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes); }

}  // namespace host
