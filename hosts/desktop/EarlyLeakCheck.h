#pragma once
// A sanitizer build's leak check, run before SDL closes the display. Closing it unloads the system's
// GL driver, and what the driver still holds then looks lost to LeakSanitizer, with no module left
// to name it by. Nothing of the game is alive at this point, so its own leaks are still reported.

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_EARLY_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_EARLY_LEAK_CHECK 1
#endif
#endif

#ifdef VELMORA_EARLY_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace desktop {

// Checks now and not again at exit; does nothing without LeakSanitizer.
inline void checkLeaksBeforeDisplayCloses() {
#ifdef VELMORA_EARLY_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

} // namespace desktop
