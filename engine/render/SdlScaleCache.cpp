#include "engine/render/SdlScaleCache.h"

namespace engine {
namespace {

constexpr size_t kMaxBytes = 64u << 20; // a few screens' worth
constexpr int kMaxSide = 4096;

size_t bytesOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

} // namespace

SDL_Texture* SdlScaleCache::find(SDL_Renderer* renderer, SDL_Texture* texture, uint64_t serial,
                                 const SDL_Rect& source, int width, int height, SDL_RendererFlip flip) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const Key key{serial, source.x, source.y, source.w, source.h, width, height, static_cast<int>(flip)};
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    const bool usedLastFrame = !added && e.lastFrame + 1 >= frame_;
    e.lastFrame = frame_;
    if (!e.scaled && usedLastFrame && bytes_ + bytesOf(width, height) <= kMaxBytes) {
        e.scaled = make(renderer, texture, key);
        if (e.scaled) bytes_ += bytesOf(width, height);
    }
    return e.scaled.get();
}

SdlTexturePtr SdlScaleCache::make(SDL_Renderer* renderer, SDL_Texture* texture, const Key& key) {
    uint32_t format = 0;
    int access = 0, w = 0, h = 0;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    // Smooth scaling blends neighbours differently when done ahead; only nearest texels match.
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        SDL_GetTextureScaleMode(texture, &scaleMode) != 0 || scaleMode != SDL_ScaleModeNearest)
        return nullptr;
    SdlTexturePtr scaled(
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height));
    if (!scaled) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, scaled.get()) != 0) return nullptr;
    // The picture's own pixels, alpha included: no blending, no tint.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect source{key.x, key.y, key.w, key.h}, whole{0, 0, key.width, key.height};
    const auto flip = static_cast<SDL_RendererFlip>(key.flip);
    const int drawn = flip == SDL_FLIP_NONE
                          ? SDL_RenderCopy(renderer, texture, &source, &whole)
                          : SDL_RenderCopyEx(renderer, texture, &source, &whole, 0, nullptr, flip);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(renderer, previous);
    return drawn == 0 ? std::move(scaled) : nullptr;
}

void SdlScaleCache::nextFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame + 1 < frame_) {
            if (it->second.scaled) bytes_ -= bytesOf(it->first.width, it->first.height);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace engine
