#include "engine/base/LargeBuffers.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void takeLargeBuffersFromTheSystem(unsigned long bytes) {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc raising it after a large free.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
#else
    (void)bytes;
#endif
}

} // namespace engine
