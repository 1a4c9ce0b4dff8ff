#pragma once
// Pictures kept ready at the size they are drawn at. The software backend blends a scaled copy
// several times slower than one of the same size, and most sprites keep their size from frame to
// frame (scenes fitted to the device are scaled as a whole), so a picture drawn at one scaled size
// on two frames running is scaled once into a texture of its own and copied from there.

#include "engine/render/SdlHandles.h"

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>

namespace engine {

class SdlScaleCache {
public:
    // The texture holding `source` of `texture` scaled to width × height and flipped as asked, made
    // on the second frame running that asks for it; null before, or when it would be too big.
    // `serial` names the picture's contents: a new one for every new picture.
    SDL_Texture* find(SDL_Renderer* renderer, SDL_Texture* texture, uint64_t serial, const SDL_Rect& source,
                      int width, int height, SDL_RendererFlip flip);
    // Forgets what the last two frames did not ask for.
    void nextFrame();
    size_t bytes() const { return bytes_; }

private:
    struct Key {
        uint64_t serial;
        int x, y, w, h, width, height, flip;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        SdlTexturePtr scaled;
        uint64_t lastFrame = 0;
    };
    SdlTexturePtr make(SDL_Renderer* renderer, SDL_Texture* texture, const Key& key);

    std::map<Key, Entry> entries_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
};

} // namespace engine
