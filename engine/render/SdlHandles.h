#pragma once
// SDL objects owned through unique_ptr, each with its destroy function.

#include <SDL.h>

#include <memory>

namespace engine {

// One stateless deleter serves all four handle types: overload resolution on the pointer type
// picks the matching SDL call. unique_ptr skips its deleter when null, so an empty handle makes no
// SDL call.
struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

} // namespace engine
