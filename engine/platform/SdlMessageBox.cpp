/*
 * Logs each message and, when windows are allowed, also shows it through SDL, logging a failure
 * there without reporting it to the caller.
 */
#include "engine/platform/SdlMessageBox.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

void SdlMessageBox::show(const std::string& title, const std::string& text) {
    log("message box: %s: %s", title.c_str(), text.c_str());
    if (!showWindows_) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
        log("message box: cannot show: %s", SDL_GetError());
}

} // namespace engine
