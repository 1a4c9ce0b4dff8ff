// Picture sizes read from file structure: whole PNG and JPEG files give their size; cut, garbled or
// unusual ones give none, so that the caller decodes them instead.

#include "RenderFixtures.h"

#include "engine/render/Image.h"
#include "engine/render/PictureSize.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using namespace engine::testing;
using Bytes = std::vector<uint8_t>;

// Loads a file unchanged, in binary mode so that no line ending is translated. A file that can't
// be opened gives an empty vector, so callers check for that or assert on what they decode from
// it.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes a valid PNG or JPEG in memory, the starting point which the tests then damage byte by
// byte. It returns an empty vector when the picture can't be written, and most callers assert
// against that first.
Bytes encoded(int w, int h, bool jpeg) {
    TempDir dir;
    const std::string path = dir.file(jpeg ? "p.jpg" : "p.png");
    // Not one flat colour, so that the compressed data spans more than a few bytes.
    if (!writePicture(
            path, w, h, [](int x, int y) { return Color4B(x * 7 % 256, y * 13 % 256, 90, 255); }, jpeg))
        return {};
    // The bytes are in memory before the temporary folder goes out of scope, so nothing later
    // depends on the file.
    return readBytes(path);
}

// Gives the offset of the first match, or the size of the whole buffer when there is none. Callers
// can therefore test for success by comparing with size().
size_t find(const Bytes& b, std::initializer_list<uint8_t> needle) {
    auto it = std::search(b.begin(), b.end(), needle.begin(), needle.end());
    return it == b.end() ? b.size() : static_cast<size_t>(it - b.begin());
}

// A chunk of fewer than 256 bytes with a right checksum.
Bytes chunk(const char type[4], const Bytes& data) {
    // A chunk starts with its data length as four bytes, highest first. Only the lowest is filled
    // in, which is why the data must stay under 256 bytes.
    Bytes chunk = {0, 0, 0, static_cast<uint8_t>(data.size())};
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, so it starts 4 bytes in and
    // spans 4 more than the data.
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + data.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<uint8_t>(crc >> shift));
    return chunk;
}

// The chunk put in just before IEND.
Bytes withChunk(Bytes png, const char type[4], const Bytes& data) {
    // The qualified name is needed because the new variable hides the function of the same name,
    // even in its own initialiser.
    const Bytes chunk = engine::chunk(type, data);
    // The search finds the type field, and the chunk itself begins 4 bytes earlier with its
    // length. The picture passed in must have an IEND.
    const size_t iend = find(png, {'I', 'E', 'N', 'D'}) - 4;
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(iend), chunk.begin(), chunk.end());
    return png;
}

TEST(PictureSize, WholeFilesGiveTheirSize) {
    // 37 by 5 is not a multiple of the 8-pixel JPEG block, so a size rounded up to whole blocks
    // would show.
    for (bool jpeg : {false, true})
        for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {300, 200}}) {
            const Bytes b = encoded(w, h, jpeg);
            ASSERT_FALSE(b.empty());
            EXPECT_EQ(pictureSize(b), (PictureSize{w, h})) << (jpeg ? "jpeg " : "png ") << w << "x" << h;
        }
    // Ancillary chunks the decoder skips do not matter.
    EXPECT_EQ(pictureSize(withChunk(encoded(9, 4, false), "tEXt", {'a', 0, 'b'})), (PictureSize{9, 4}));
}

// The fuzzing seeds: PNGs of every colour type, depth and interlacing; baseline and progressive
// JPEGs, grey and colour, with restart markers and without.
TEST(PictureSize, EverySeedPictureIsSizedAsItDecodes) {
    int pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/fuzz/seeds/picture")) {
        const Bytes bytes = readBytes(file.path().string());
        // The decoder is the reference here: the size read from structure must equal the size of
        // the decoded image for the same bytes.
        const std::optional<Image> image = Image::decode(bytes);
        ASSERT_TRUE(image) << file.path();
        EXPECT_EQ(pictureSize(bytes), (PictureSize{image->width, image->height})) << file.path();
        ++pictures;
    }
    // Without a minimum count, an empty folder would let the test pass with nothing checked.
    EXPECT_GE(pictures, 14);
}

TEST(PictureSize, DamagedOrUnusualPngGivesNone) {
    const Bytes png = encoded(64, 48, false);
    ASSERT_FALSE(png.empty());
    // The width follows the 8-byte signature, the 4-byte length and the 4-byte type, hence 16. The
    // other offset points at the first byte of compressed data, just after its type.
    const size_t ihdrWidth = 16, idat = find(png, {'I', 'D', 'A', 'T'}) + 4;
    // Also catches a failed search, as the offset would then be past the end, and leaves room for
    // the edit at byte 10 below.
    ASSERT_LT(idat + 20, png.size());
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The edits below address rows by index, so a new row goes at the end or the indices change
    // with it. QUUX is critical because its first letter is upper case, which in PNG means that a
    // reader must not skip it.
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
    // Turns the width from 64 into 65 and leaves the checksum alone, so the header still looks
    // plausible and only the checksum gives the change away.
    cases[4].bytes[ihdrWidth + 3] ^= 0x01;
    // Flips one bit inside the compressed pixels, again without a new checksum. The header is
    // intact, so reading the size from it alone is not enough.
    cases[5].bytes[idat + 10] ^= 0x40;
    for (const auto& c : cases)
        EXPECT_EQ(pictureSize(c.bytes), std::nullopt) << c.what;
}

TEST(PictureSize, DamagedOrUnusualJpegGivesNone) {
    const Bytes jpeg = encoded(64, 48, true);
    ASSERT_FALSE(jpeg.empty());
    // 0xff 0xc0 starts the baseline frame header. Counted from there, the segment length is at 2,
    // the sample depth at 4, the height at 5, the width at 7 and the component count at 9.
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
    // These rows are picked by index, as in the PNG test. 0xc3 marks a lossless frame, a height of
    // 0 means that it is given after the scan, and 0xff in the high length byte claims at least
    // 65280 bytes.
    cases[3].bytes[frame + 1] = 0xc3;
    cases[4].bytes[frame + 5] = 0, cases[4].bytes[frame + 6] = 0;
    cases[5].bytes[frame + 2] = 0xff;
    for (const auto& c : cases)
        EXPECT_EQ(pictureSize(c.bytes), std::nullopt) << c.what;
}

// A 3 x 2 palette picture from the chunks between IHDR and IEND, the pixels in chunk(s) "IDAT".
Bytes palettePng(const std::vector<Bytes>& chunks) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width 3, height 2, 8 bits a pixel, colour type 3 (palette), then the standard compression
    // and filter methods and no interlacing.
    const Bytes header = chunk("IHDR", {0, 0, 0, 3, 0, 0, 0, 2, 8, 3, 0, 0, 0});
    png.insert(png.end(), header.begin(), header.end());
    for (const Bytes& c : chunks)
        png.insert(png.end(), c.begin(), c.end());
    const Bytes end = chunk("IEND", {});
    png.insert(png.end(), end.begin(), end.end());
    return png;
}

// Compresses the same tiny picture each time and wraps only bytes from up to to of the stream.
// pixelChunk(0, 5) and pixelChunk(5, 1000) therefore join into one valid stream. Both ends are
// clamped to its length, so 1000 simply means the rest.
Bytes pixelChunk(size_t from, size_t to) {
    // Each row is a filter byte of 0 followed by three palette indices: 0, 1, 2 and then 2, 1, 0.
    const Bytes rows = {0, 0, 1, 2, 0, 2, 1, 0};
    Bytes packed(compressBound(rows.size()));
    // The buffer has the worst-case size. compress() then stores the real length in size, and the
    // vector is cut to it.
    uLongf size = packed.size();
    compress(packed.data(), &size, rows.data(), rows.size());
    packed.resize(size);
    return chunk("IDAT", Bytes(packed.begin() + static_cast<std::ptrdiff_t>(std::min(from, packed.size())),
                               packed.begin() + static_cast<std::ptrdiff_t>(std::min(to, packed.size()))));
}

// What the decoder refuses in a file's structure is no size either (each found by fuzzing against
// the decoder), so the caller's decode gives its usual error.
TEST(PictureSize, StructureTheDecoderRefusesGivesNone) {
    const Bytes palette = chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    const Bytes all = pixelChunk(0, 1000), text = chunk("tEXt", {'a', 0, 'b'});
    // The undamaged forms must pass first, in one pixel chunk and in two. Only then does a refusal
    // below come from the one thing that its row changes.
    ASSERT_EQ(pictureSize(palettePng({palette, all})), (PictureSize{3, 2}));
    ASSERT_TRUE(Image::decode(palettePng({palette, all})));
    ASSERT_EQ(pictureSize(palettePng({palette, pixelChunk(0, 5), pixelChunk(5, 1000)})), (PictureSize{3, 2}));

    const Bytes jpeg = encoded(64, 48, true);
    // The first quantisation table, the frame header, the first Huffman table and the scan header.
    // The edits below count from the 0xff of each marker, so the segment length is at 2 and 3 and
    // the contents start at 4.
    const size_t quant = find(jpeg, {0xff, 0xdb}), frame = find(jpeg, {0xff, 0xc0}),
                 huffman = find(jpeg, {0xff, 0xc4}), scan = find(jpeg, {0xff, 0xda});
    ASSERT_LT(scan, jpeg.size());
    ASSERT_EQ(jpeg[frame + 9], 3); // three components, the first sampled 2 x 2
    // Overwrites bytes in place and keeps the file length, so later offsets stay valid. The
    // sibling below inserts instead and shifts everything after it.
    const auto edited = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = jpeg;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    const auto inserted = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = jpeg;
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
        return b;
    };
    // Two more codes of length 1 than the code space has room for, the symbol count kept.
    Bytes overfull = jpeg;
    // Byte 4 of the segment names the table, and bytes 5 to 20 count its codes of length 1 to 16.
    // The search for a length with two codes to give up starts at length 2.
    size_t longer = huffman + 6;
    while (overfull[longer] < 2)
        ++longer;
    // Only two 1-bit codes exist, so adding two uses up the whole code space and leaves no room
    // for the longer ones. Taking two away elsewhere keeps the total, and with it the segment
    // length, correct.
    overfull[huffman + 5] = static_cast<uint8_t>(overfull[huffman + 5] + 2);
    overfull[longer] = static_cast<uint8_t>(overfull[longer] - 2);
    // Copies the marker and header of the scan, 2 bytes plus its stated length, to just before the
    // 2-byte end marker. The first scan already held all three components, so nothing is left for
    // a second one.
    Bytes secondScan = jpeg;
    secondScan.insert(secondScan.end() - 2, jpeg.begin() + static_cast<std::ptrdiff_t>(scan),
                      jpeg.begin() + static_cast<std::ptrdiff_t>(scan + 2 + jpeg[scan + 3]));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each row breaks one rule. A component's entry in the frame is three bytes from offset 10:
    // its number, its sampling and its quantisation table. Sampling 0x44 is 4 x 4 = 16 blocks,
    // above the 10 that JPEG allows in a unit, while 0x21 beside 0x31 puts widths 2 and 3
    // together, which is no whole ratio. In the scan header the first component number is at 5 and
    // its Huffman tables at 6.
    const std::vector<Case> cases = {
        {"png chunk type not letters", palettePng({chunk("tE\x01t", {'a', 0, 'b'}), palette, all})},
        {"palette of no whole entries", palettePng({chunk("PLTE", {1, 2, 3, 4}), all})},
        {"two palettes", palettePng({palette, palette, all})},
        {"palette after the pixels", palettePng({pixelChunk(0, 5), palette, pixelChunk(5, 1000)})},
        {"pixels in two runs", palettePng({palette, pixelChunk(0, 5), text, pixelChunk(5, 1000)})},
        {"quantisation table number 4", edited(quant + 4, {0x04})},
        {"table segment longer than its tables",
         edited(quant + 3, {static_cast<uint8_t>(jpeg[quant + 3] + 1)})},
        {"12-bit samples", edited(frame + 4, {12})},
        {"sampling in a ratio of 2 to 3", edited(frame + 11, {0x21, 0, 2, 0x31})},
        {"sixteen blocks to a unit", edited(frame + 11, {0x44})},
        {"Huffman table number out of range", edited(huffman + 4, {0x21})},
        {"Huffman codes overfill their space", overfull},
        {"scan names a component not in the frame", edited(scan + 5, {9})},
        {"scan components out of the frame's order", edited(scan + 5, {2, jpeg[scan + 6], 1})},
        {"scan names an undefined table", edited(scan + 6, {0x22})},
        {"a second scan after one of every component", secondScan},
        {"progressive frame, sequential scan", edited(frame + 1, {0xc2})},
        {"unknown marker", inserted(2, {0xff, 0xf0, 0, 2})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureSize(c.bytes), std::nullopt) << c.what;
        // The decoder has to refuse the same bytes, otherwise the size reader would be stricter
        // than the code it stands in for.
        EXPECT_FALSE(Image::decode(c.bytes)) << c.what;
    }
}

// A file of a few hundred bytes may claim gigabytes of pixels; the decoder would allocate them.
Bytes claiming(Bytes b, uint32_t w, uint32_t h, bool jpeg) {
    if (jpeg) {
        // JPEG stores the height before the width, two bytes each, so neither may exceed 65535
        // here. The segment has no checksum to update.
        const size_t frame = find(b, {0xff, 0xc0});
        b[frame + 5] = static_cast<uint8_t>(h >> 8), b[frame + 6] = static_cast<uint8_t>(h);
        b[frame + 7] = static_cast<uint8_t>(w >> 8), b[frame + 8] = static_cast<uint8_t>(w);
        return b;
    }
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    // Covers the 4 type bytes and 13 data bytes from offset 12. Without a fresh checksum the file
    // would be refused as damaged, and its size would never be tested.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &b[12], 17));
    for (int i = 0; i < 4; ++i)
        b[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return b;
}

TEST(PictureSize, PicturesClaimingMoreThanTheGameTakesAreRefusedBeforeDecoding) {
    struct Case {
        uint32_t w, h;
        bool refused;
    };
    for (bool jpeg : {false, true}) {
        const Bytes small = encoded(16, 8, jpeg);
        ASSERT_FALSE(small.empty());
        // 9000 x 16 is only 144,000 pixels, so a long side is refused even when the area is small.
        // 4097 x 4097 is just over 4096 x 4096. The last row writes back the true size and must
        // decode, which shows that the rewriting itself does no harm.
        for (const Case c : {Case{40000, 40000, true},
                             {9000, 16, true},
                             {16, 8193, true},
                             {4097, 4097, true},
                             {16, 8, false}}) {
            const Bytes b = claiming(small, c.w, c.h, jpeg);
            const std::string what =
                (jpeg ? "jpeg " : "png ") + std::to_string(c.w) + "x" + std::to_string(c.h);
            // The declared size is reported even for refused pictures, as it is only what the
            // header claims.
            EXPECT_EQ(declaredPictureSize(b), (PictureSize{static_cast<int>(c.w), static_cast<int>(c.h)}))
                << what;
            std::string why;
            const bool decoded = Image::decode(b, &why).has_value();
            EXPECT_EQ(decoded, !c.refused) << what;
            if (c.refused) {
                EXPECT_EQ(pictureSize(b), std::nullopt)
                    << what; // headless refuses it as the drawing path does
                // The reason is checked too, since these files have far too little pixel data and
                // could also fail for that.
                EXPECT_NE(why.find("more than the game takes"), std::string::npos) << what;
            }
        }
    }
    // Another format, and a JPEG cut off before its frame header, declare no size at all.
    EXPECT_EQ(declaredPictureSize(Bytes{'G', 'I', 'F', '8', '9', 'a'}), std::nullopt);
    EXPECT_EQ(declaredPictureSize(Bytes{0xff, 0xd8, 0xff}), std::nullopt);
}

} // namespace
} // namespace engine
