/*
 * Sorts a picture's tiles into clear, solid and mixed by their texels' alpha, then cuts rectangles
 * along those tiles. Both constructors hand classify a lambda that fetches alpha from their own
 * pixel layout, and classify fills the tile grid once. The queries read only that grid, so later
 * changes to the pixels are not seen.
 */
#include "engine/render/AlphaTiles.h"

#include <algorithm>
#include <cstddef>

namespace engine {

AlphaTiles::AlphaTiles(const Image& image, int margin) {
    classify(image.width, image.height, margin, [&](int x, int y) {
        return image
            .rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 +
                  3];
    });
}

AlphaTiles::AlphaTiles(const Pixels32& argb) {
    classify(argb.width, argb.height, 0, [&](int x, int y) {
        // Alpha is the top byte of each 32-bit pixel; rows are `pitch` pixels apart, which need
        // not equal the width.
        return static_cast<uint8_t>(argb.data[static_cast<ptrdiff_t>(y) * argb.pitch + x] >> 24);
    });
}

template <typename Alpha> void AlphaTiles::classify(int width, int height, int margin, Alpha&& alpha) {
    if (width <= 0 || height <= 0) return;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    // Bit 0: some texel is not clear; bit 1: some texel is not opaque.
    std::vector<uint8_t> seen(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    margin = std::max(0, std::min(margin, kTile));
    // Near a tile's edge a texel belongs to the neighbouring tiles within the margin too.
    std::vector<int> firstColumn(static_cast<size_t>(width)), lastColumn(static_cast<size_t>(width));
    // In a row of 64 with margin 1, texels 31 and 32 both count for columns 0 and 1, while texel
    // 30 counts for column 0 only.
    for (int x = 0; x < width; ++x) {
        firstColumn[static_cast<size_t>(x)] = std::max(0, x - margin) / kTile;
        lastColumn[static_cast<size_t>(x)] = std::min(width - 1, x + margin) / kTile;
    }
    for (int y = 0; y < height; ++y) {
        const int firstRow = std::max(0, y - margin) / kTile,
                  lastRow = std::min(height - 1, y + margin) / kTile;
        for (int r = firstRow; r <= lastRow; ++r) {
            uint8_t* row = seen.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
            for (int x = 0; x < width; ++x) {
                const uint8_t a = alpha(x, y);
                // Alpha 0 sets only bit 1, 255 only bit 0, and anything between sets both, so one
                // such texel makes its tiles mixed.
                const auto bits = static_cast<uint8_t>((a != 0 ? 1 : 0) | (a != 255 ? 2 : 0));
                for (int c = firstColumn[static_cast<size_t>(x)]; c <= lastColumn[static_cast<size_t>(x)];
                     ++c)
                    row[c] |= bits;
            }
        }
    }
    kinds_.resize(seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        kinds_[i] = (seen[i] & 1) == 0 ? Kind::Clear : (seen[i] & 2) == 0 ? Kind::Solid : Kind::Mixed;
}

bool AlphaTiles::opaque() const {
    return !kinds_.empty() &&
           std::all_of(kinds_.begin(), kinds_.end(), [](Kind k) { return k == Kind::Solid; });
}

bool AlphaTiles::pieces(const TexelRect& source, std::vector<Piece>& out) const {
    out.clear();
    // False with an empty `out` means nothing was classified or the rectangle does not fit the
    // tile grid; true with an empty `out`, at the end, means the source is wholly clear.
    if (kinds_.empty() || source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > columns_ * kTile || source.y + source.h > rows_ * kTile)
        return false;
    const int right = source.x + source.w, bottom = source.y + source.h;
    const int firstColumn = source.x / kTile, lastColumn = (right - 1) / kTile;
    size_t previousRow = 0; // where the previous tile row's pieces start in `out`
    for (int row = source.y / kTile; row <= (bottom - 1) / kTile; ++row) {
        const int top = std::max(source.y, row * kTile), height = std::min(bottom, (row + 1) * kTile) - top;
        const size_t thisRow = out.size();
        // Neighbouring tiles of one kind join into a run clipped to the source: x 20, w 60 over
        // solid, solid, mixed tiles gives 20 to 64 solid and 64 to 80 mixed.
        for (int column = firstColumn; column <= lastColumn;) {
            const Kind kind = at(column, row);
            int end = column + 1;
            while (end <= lastColumn && at(end, row) == kind)
                ++end;
            if (kind != Kind::Clear) {
                const int left = std::max(source.x, column * kTile);
                out.push_back({{left, top, std::min(right, end * kTile) - left, height}, kind});
            }
            column = end;
        }
        // A row cut like the one above it continues those pieces.
        const size_t count = out.size() - thisRow;
        // An all-clear row leaves previousRow equal to the next thisRow, so the first test fails
        // and pieces never join across the gap.
        const bool same =
            thisRow > previousRow && count == thisRow - previousRow &&
            std::equal(out.begin() + static_cast<std::ptrdiff_t>(thisRow), out.end(),
                       out.begin() + static_cast<std::ptrdiff_t>(previousRow),
                       [](const Piece& a, const Piece& b) {
                           return a.kind == b.kind && a.source.x == b.source.x && a.source.w == b.source.w;
                       });
        if (same) {
            // previousRow stays put here, so a third matching row extends the same pieces.
            for (size_t i = 0; i < count; ++i)
                out[previousRow + i].source.h += height;
            out.resize(thisRow);
        } else {
            previousRow = thisRow;
        }
    }
    // A single solid piece still returns true, since the caller can then replace instead of
    // blending.
    return !(out.size() == 1 && out[0].kind == Kind::Mixed && out[0].source.w == source.w &&
             out[0].source.h == source.h);
}

} // namespace engine
