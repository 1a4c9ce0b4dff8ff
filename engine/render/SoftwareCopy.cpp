/*
 * Draws one unturned rectangle copy by nearest sampling. drawRectCopy checks the source, clips the
 * destination and, where columns do not map one to one, works out a table of source columns once
 * for all rows. fillRows then finds the texel row for each target row and hands runs of texels to
 * pixel::putRow, which applies tint and blend.
 */
#include "engine/render/SoftwareCopy.h"

#include "engine/render/SoftwarePixelRows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The texel, from 0, under the centre of pixel `i` of `pixels` showing `texels`.
int texelAt(int i, int texels, int pixels, bool mirrored) {
    // The centre of pixel i lies (2i + 1) / (2 · pixels) of the way across, kept in whole numbers,
    // with 64 bits to hold the product. Two texels over three pixels give 2/6, 6/6 and 10/6, so
    // texels 0, 1, 1, or 1, 0, 0 when mirrored.
    const auto k =
        static_cast<int>((2 * static_cast<int64_t>(i) + 1) * texels / (2 * static_cast<int64_t>(pixels)));
    return mirrored ? texels - 1 - k : k;
}

// `columns` null: one texel a pixel, left to right, from `row`.
template <PixelBlend kBlend, bool kTinted>
void fillRows(const Pixels32& target, const Pixels32& texture, const SpriteCopy& c, int x0, int x1, int y0,
              int y1, const int* columns) {
    const SDL_Rect& s = c.source;
    const SDL_Rect& d = c.destination;
    const bool mirrored = (c.flip & SDL_FLIP_VERTICAL) != 0;
    for (int y = y0; y < y1; ++y) {
        const int texelRow = s.y + texelAt(y - d.y, s.h, d.h, mirrored);
        const uint32_t* row = texture.data + static_cast<ptrdiff_t>(texelRow) * texture.pitch;
        uint32_t* out = target.data + static_cast<ptrdiff_t>(y) * target.pitch;
        if (columns) {
            // Gathered a stretch at a time, then put as a run.
            std::array<uint32_t, 256> texels;
            // A run of 600 pixels goes as 256, 256 and 88. The column table starts at x0, the
            // clipped edge, not at d.x.
            for (int x = x0; x < x1; x += static_cast<int>(texels.size())) {
                const int n = std::min(x1 - x, static_cast<int>(texels.size()));
                for (int k = 0; k < n; ++k)
                    texels[static_cast<size_t>(k)] = row[columns[x - x0 + k]];
                pixel::putRow<kBlend, kTinted>(out + x, texels.data(), n, c.color);
            }
        } else {
            // With s.x 10, d.x -3 and x0 0, reading starts at texel 13, the one the uncut copy
            // shows there.
            pixel::putRow<kBlend, kTinted>(out + x0, row + s.x - d.x + x0, x1 - x0, c.color);
        }
    }
}

} // namespace

void drawRectCopy(const Pixels32& target, const Pixels32& texture, const SpriteCopy& c, PixelBlend blend) {
    const SDL_Rect& s = c.source;
    const SDL_Rect& d = c.destination;
    if (!target.data || !texture.data || s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0 || s.x < 0 || s.y < 0 ||
        s.x + s.w > texture.width || s.y + s.h > texture.height)
        return;
    const int x0 = std::max(d.x, 0), x1 = std::min(d.x + d.w, target.width);
    const int y0 = std::max(d.y, 0), y1 = std::min(d.y + d.h, target.height);
    if (x0 >= x1 || y0 >= y1) return;
    const bool mirrored = (c.flip & SDL_FLIP_HORIZONTAL) != 0;
    std::vector<int> columns;
    if (s.w != d.w || mirrored) {
        columns.resize(static_cast<size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x)
            columns[static_cast<size_t>(x - x0)] = s.x + texelAt(x - d.x, s.w, d.w, mirrored);
    }
    // The clipped range is not empty here, so an empty table can only mean that columns map one to
    // one.
    const int* table = columns.empty() ? nullptr : columns.data();
    pixel::withBlend(blend, !(c.color == Color4B{}), [&]<PixelBlend kBlend, bool kTinted>() {
        fillRows<kBlend, kTinted>(target, texture, c, x0, x1, y0, y1, table);
    });
}

} // namespace engine
