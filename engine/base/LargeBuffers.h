#pragma once
// Pictures are buffers of megabytes, decoded on worker threads and freed on the game thread. The C
// library's default lets such buffers come from a thread's heap once one was freed, and what a
// thread's heap has held stays resident after the picture is gone; buffers of this size taken
// straight from the system go back to it when freed, so memory follows the pictures held.

namespace engine {

// Makes every allocation of at least `bytes` come straight from the system (glibc; elsewhere
// nothing). Idempotent; call before the first pictures are decoded.
void takeLargeBuffersFromTheSystem(unsigned long bytes = 128 * 1024);

} // namespace engine
