#pragma once
// Pictures kept ready at the size they are drawn at. Most sprites keep their size from frame to
// frame (scenes fitted to the device are scaled as a whole), so a picture drawn at one scaled size
// on two frames running is sampled once into pixels of its own and copied 1:1 from there. It is
// sampled by the very copy that draws it scaled, so both ways show the same pixels.

#include "engine/render/AlphaTiles.h"
#include "engine/render/SoftwarePixels.h"

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class SdlScaleCache {
public:
    struct Scaled {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        AlphaTiles tiles;
        Pixels32 view() const {
            return {const_cast<uint32_t*>(pixels.data()), width, height, width}; // read only
        }
    };
    // `source` of `texels` scaled to width × height and flipped as asked, made on the second frame
    // running that asks for it; null before, or when it would be too big. `serial` names the
    // picture's contents: a new one for every new picture.
    const Scaled* find(const Pixels32& texels, uint64_t serial, const SDL_Rect& source, int width, int height,
                       SDL_RendererFlip flip);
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
        Scaled scaled;
        uint64_t lastFrame = 0;
    };

    std::map<Key, Entry> entries_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
};

} // namespace engine
