#pragma once
// Where a picture is fully transparent, fully opaque or neither, by square tiles, so that a backend
// can leave out what would not change the target and replace instead of blending where nothing shows
// through. Full-screen layers are mostly one or the other, and blending costs a processor (the
// software blender, a CPU rasteriser such as llvmpipe) several times a plain copy's time on each pixel.

#include "engine/render/Image.h"
#include "engine/render/SoftwarePixels.h"

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of texels.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const TexelRect&) const = default;
};

class AlphaTiles {
public:
    static constexpr int kTile = 32;
    enum class Kind : uint8_t { Clear, Solid, Mixed };
    struct Piece {
        TexelRect source; // texels
        Kind kind;        // Solid or Mixed
    };

    AlphaTiles() = default;
    // `margin`: texels around a tile that count as its own. A filtered sample at a tile's edge reads
    // its neighbours' texels too, so a tile drawn with linear filtering is clear or solid only when
    // they are as well (1 for bilinear sampling).
    explicit AlphaTiles(const Image& image, int margin = 0);
    explicit AlphaTiles(const Pixels32& argb);

    // The parts of `source` (texels, inside the picture) that are not clear, as rectangles of one
    // kind each, rows top first; `out` is replaced. False when that would be `source` whole and
    // mixed, so the caller need not cut anything.
    bool pieces(const TexelRect& source, std::vector<Piece>& out) const;
    // Every texel is opaque (false for an empty picture).
    bool opaque() const;
    // Nothing was classified (an empty picture, or none given).
    bool empty() const { return kinds_.empty(); }

private:
    // `alpha(x, y)` gives each texel's alpha.
    template <typename Alpha> void classify(int width, int height, int margin, Alpha&& alpha);
    Kind at(int column, int row) const {
        return kinds_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
    }
    int columns_ = 0, rows_ = 0;
    std::vector<Kind> kinds_;
};

} // namespace engine
