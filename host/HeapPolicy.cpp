#include "host/HeapPolicy.h"

#include <malloc.h>

namespace host {

void keepFreedHeap()
{
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
    // Large blocks (the driver's vertex upload buffers among them) come from the heap too, so they are kept as well
    // instead of being mapped and unmapped each time.
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
}

}  // namespace host
