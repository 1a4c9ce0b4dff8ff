#pragma once
// Where a picture is fully transparent, fully opaque or neither, by square tiles, so that an
// unscaled copy (or a copy of a picture kept at its drawn size) can leave out what would not change the
// target and replace instead of blending where nothing shows through. Full-screen layers are mostly one or
// the other, and the software blender spends several times a plain copy's time on each pixel.

#include "engine/render/Image.h"
#include "engine/render/SoftwarePixels.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SdlAlphaTiles {
public:
    static constexpr int kTile = 32;
    enum class Kind : uint8_t { Clear, Solid, Mixed };
    struct Piece {
        SDL_Rect source; // texels
        Kind kind;       // Solid or Mixed
    };

    SdlAlphaTiles() = default;
    explicit SdlAlphaTiles(const Image& image);
    explicit SdlAlphaTiles(const Pixels32& argb);

    // The parts of `source` (texels, inside the picture) that are not clear, as rectangles of one
    // kind each, rows top first; `out` is replaced. False when that would be `source` whole and
    // mixed, so the caller need not cut anything.
    bool pieces(const SDL_Rect& source, std::vector<Piece>& out) const;
    // Every texel is opaque (false for an empty picture).
    bool opaque() const;

private:
    // `alpha(x, y)` gives each texel's alpha.
    template <typename Alpha> void classify(int width, int height, Alpha&& alpha);
    Kind at(int column, int row) const {
        return kinds_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
    }
    int columns_ = 0, rows_ = 0;
    std::vector<Kind> kinds_;
};

} // namespace engine
