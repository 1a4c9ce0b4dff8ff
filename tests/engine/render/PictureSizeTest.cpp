// Picture sizes read from file structure: whole PNG and JPEG files give their size; cut, garbled or
// unusual ones give none, so that the caller decodes them instead.

#include "RenderFixtures.h"

#include "engine/render/PictureSize.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using namespace engine::testing;
using Bytes = std::vector<uint8_t>;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes encoded(int w, int h, bool jpeg) {
    TempDir dir;
    const std::string path = dir.file(jpeg ? "p.jpg" : "p.png");
    // Not one flat colour, so that the compressed data spans more than a few bytes.
    if (!writePicture(
            path, w, h, [](int x, int y) { return Color4B(x * 7 % 256, y * 13 % 256, 90, 255); }, jpeg))
        return {};
    return readBytes(path);
}

size_t find(const Bytes& b, std::initializer_list<uint8_t> needle) {
    auto it = std::search(b.begin(), b.end(), needle.begin(), needle.end());
    return it == b.end() ? b.size() : static_cast<size_t>(it - b.begin());
}

// A chunk with a right checksum, put in just before IEND.
Bytes withChunk(Bytes png, const char type[4], const Bytes& data) {
    Bytes chunk = {0, 0, 0, static_cast<uint8_t>(data.size())};
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + data.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<uint8_t>(crc >> shift));
    const size_t iend = find(png, {'I', 'E', 'N', 'D'}) - 4;
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(iend), chunk.begin(), chunk.end());
    return png;
}

TEST(PictureSize, WholeFilesGiveTheirSize) {
    for (bool jpeg : {false, true})
        for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {300, 200}}) {
            const Bytes b = encoded(w, h, jpeg);
            ASSERT_FALSE(b.empty());
            EXPECT_EQ(pictureSize(b), (PictureSize{w, h})) << (jpeg ? "jpeg " : "png ") << w << "x" << h;
        }
    // Ancillary chunks the decoder skips do not matter.
    EXPECT_EQ(pictureSize(withChunk(encoded(9, 4, false), "tEXt", {'a', 0, 'b'})), (PictureSize{9, 4}));
}

TEST(PictureSize, DamagedOrUnusualPngGivesNone) {
    const Bytes png = encoded(64, 48, false);
    ASSERT_FALSE(png.empty());
    const size_t ihdrWidth = 16, idat = find(png, {'I', 'D', 'A', 'T'}) + 4;
    ASSERT_LT(idat + 20, png.size());
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"signature only", Bytes(png.begin(), png.begin() + 8)},
        {"cut after a third", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 3))},
        {"last byte cut", Bytes(png.begin(), png.end() - 1)},
        {"width changed", png},
        {"data changed", png},
        {"unknown critical chunk", withChunk(png, "QUUX", {1, 2})},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
    };
    cases[4].bytes[ihdrWidth + 3] ^= 0x01;
    cases[5].bytes[idat + 10] ^= 0x40;
    for (const auto& c : cases)
        EXPECT_EQ(pictureSize(c.bytes), std::nullopt) << c.what;
}

TEST(PictureSize, DamagedOrUnusualJpegGivesNone) {
    const Bytes jpeg = encoded(64, 48, true);
    ASSERT_FALSE(jpeg.empty());
    const size_t frame = find(jpeg, {0xff, 0xc0});
    ASSERT_LT(frame, jpeg.size());
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"start marker only", Bytes(jpeg.begin(), jpeg.begin() + 2)},
        {"cut in the scan", Bytes(jpeg.begin(), jpeg.end() - 40)},
        {"end marker missing", Bytes(jpeg.begin(), jpeg.end() - 2)},
        {"lossless frame", jpeg},
        {"height left to a later marker", jpeg},
        {"segment longer than the file", jpeg},
    };
    cases[3].bytes[frame + 1] = 0xc3;
    cases[4].bytes[frame + 5] = 0, cases[4].bytes[frame + 6] = 0;
    cases[5].bytes[frame + 2] = 0xff;
    for (const auto& c : cases)
        EXPECT_EQ(pictureSize(c.bytes), std::nullopt) << c.what;
}

} // namespace
} // namespace engine
