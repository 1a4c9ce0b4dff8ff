/*
 * Keeps sprite pictures already scaled to their drawn size, so repeated draws need not scale them
 * again. A lookup stamps its key with the current frame and builds pixels only on a repeat; the
 * per-frame step drops stale keys and returns their bytes to the budget.
 */
#include "engine/render/SdlScaleCache.h"

#include "engine/render/SoftwareCopy.h"

namespace engine {
namespace {

constexpr size_t kMaxBytes = 64u << 20; // a few screens' worth
// At 4 bytes a pixel, one 4096 x 4096 picture fills kMaxBytes exactly.
constexpr int kMaxSide = 4096;

size_t bytesOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

} // namespace

const SdlScaleCache::Scaled* SdlScaleCache::find(const Pixels32& texels, uint64_t serial,
                                                 const SDL_Rect& source, int width, int height,
                                                 SDL_RendererFlip flip) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const Key key{serial, source.x, source.y, source.w, source.h, width, height, static_cast<int>(flip)};
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    // Read before the stamp below overwrites it. With frame_ 7, a lastFrame of 6 or 7 passes, so a
    // second lookup in one frame counts too.
    const bool usedLastFrame = !added && e.lastFrame + 1 >= frame_;
    e.lastFrame = frame_;
    if (e.scaled.pixels.empty() && usedLastFrame && bytes_ + bytesOf(width, height) <= kMaxBytes) {
        Scaled& s = e.scaled;
        s.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        s.width = width;
        s.height = height;
        // The picture's own texels, alpha included: no blending, no tint.
        drawRectCopy(s.view(), texels, SpriteCopy{source, {0, 0, width, height}, 0, flip, Color4B{}},
                     PixelBlend::Replace);
        s.tiles = AlphaTiles(s.view());
        bytes_ += bytesOf(width, height);
    }
    return e.scaled.pixels.empty() ? nullptr : &e.scaled;
}

void SdlScaleCache::nextFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With frame_ 7, an entry stamped 6 stays and one stamped 5 goes, ending any pointer
        // find() returned for it.
        if (it->second.lastFrame + 1 < frame_) {
            // Entries without pixels were never added to bytes_.
            if (!it->second.scaled.pixels.empty()) bytes_ -= bytesOf(it->first.width, it->first.height);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace engine
