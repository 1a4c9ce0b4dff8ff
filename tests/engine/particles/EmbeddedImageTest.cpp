/*
 * Tests the steps that turn picture text into bytes, first singly and then joined. decodeBase64()
 * gives raw bytes, looksCompressed() tells whether they need unpacking, and inflateGzipOrZlib()
 * unpacks them; decodeEmbeddedImage() must handle both packed and plain data and report an error
 * otherwise. Inputs are built with the opposite helpers, deflated() and encodeBase64().
 */
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/Base64.h"
#include "engine/particles/Inflate.h"

#include "TestData.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A literal passed here becomes a string first and so ends at its first zero byte.
std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

using test::deflated;
using test::encodeBase64;

struct B64Case {
    const char* text;
    const char* decoded; // null: invalid
};

// Line breaks written out, so that the case's name stays on one line of the test listing.
void PrintTo(const B64Case& row, std::ostream* out) {
    *out << '"';
    for (const char* c = row.text; *c != 0; ++c)
        *out << (*c == '\n' ? "\\n" : *c == '\r' ? "\\r" : std::string(1, *c));
    *out << (row.decoded ? "\" gives \"" + std::string(row.decoded) + '"' : "\" is invalid");
}

class Base64Decode : public ::testing::TestWithParam<B64Case> {};

TEST_P(Base64Decode, MatchesKnownVectors) {
    auto out = decodeBase64(GetParam().text);
    if (!GetParam().decoded) {
        EXPECT_FALSE(out) << GetParam().text;
        return;
    }
    ASSERT_TRUE(out) << GetParam().text;
    EXPECT_EQ(std::string(out->begin(), out->end()), GetParam().decoded);
}

// Line breaks are skipped and padding may be left out entirely, but not in part: "Zm9vYg" gives
// "foob" while "Zg=" fails. "Zm9vY" fails because its fifth character carries only 6 bits, too few
// for a byte.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Decode,
                         ::testing::Values(B64Case{"", ""}, B64Case{"Zg==", "f"}, B64Case{"Zm8=", "fo"},
                                           B64Case{"Zm9v", "foo"}, B64Case{"Zm9vYg==", "foob"},
                                           B64Case{"Zm9vYmE=", "fooba"}, B64Case{"Zm9vYmFy", "foobar"},
                                           B64Case{"Zm9v\nYmFy\r\n", "foobar"}, B64Case{"Zm9vYg", "foob"},
                                           B64Case{"Zm9v!mFy", nullptr}, B64Case{"Zg=a", nullptr},
                                           B64Case{"Z===", nullptr}, B64Case{"Zm9vY", nullptr},
                                           B64Case{"Zg=", nullptr}));

TEST(Inflate, GzipAndZlibStreamsRoundTrip) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 50000; ++i)
        data.push_back(static_cast<uint8_t>((i * 7) ^ (i >> 3)));
    // zlib's window bits: 15 writes a zlib wrapper, and adding 16 writes a gzip one.
    for (int bits : {31, 15}) {
        auto packed = deflated(data, bits);
        EXPECT_TRUE(looksCompressed(packed)) << bits;
        auto out = inflateGzipOrZlib(packed);
        ASSERT_TRUE(out) << bits;
        EXPECT_EQ(*out, data) << bits;
    }
}

TEST(Inflate, DamagedTruncatedOrOversizedStreamsFail) {
    std::vector<uint8_t> data(4000, 'x');
    auto packed = deflated(data, 31);
    std::vector<uint8_t> truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    EXPECT_FALSE(inflateGzipOrZlib(truncated));
    std::vector<uint8_t> damaged = packed;
    // Starts after the 10-byte gzip header, so the stream is still recognised and the failure
    // comes from its contents.
    for (size_t i = 10; i < damaged.size(); ++i)
        damaged[i] ^= 0x5a;
    EXPECT_FALSE(inflateGzipOrZlib(damaged));
    // The stream is intact, but its 4000 bytes exceed the limit of 100.
    EXPECT_FALSE(inflateGzipOrZlib(packed, 100));
}

TEST(Inflate, PlainImageBytesAreNotTakenForCompressed) {
    EXPECT_FALSE(looksCompressed(bytes("\x89PNG\r\n\x1a\n")));
    EXPECT_FALSE(looksCompressed(bytes("\xff\xd8\xff\xe0"))); // JPEG
    // "x" is 0x78, the usual first byte of a zlib stream, but one byte is too short for a header.
    EXPECT_FALSE(looksCompressed(bytes("x")));
}

TEST(EmbeddedImage, GzippedBase64GivesTheOriginalBytes) {
    std::vector<uint8_t> picture =
        bytes("\x89PNG\r\n\x1a\n pretend picture bytes, long enough to compress well well");
    auto result = decodeEmbeddedImage(encodeBase64(deflated(picture, 31)));
    ASSERT_TRUE(result.encoded) << result.error;
    EXPECT_EQ(*result.encoded, picture);
}

TEST(EmbeddedImage, UncompressedBase64IsTakenAsIs) {
    std::vector<uint8_t> picture = bytes("\x89PNG\r\n\x1a\n raw");
    auto result = decodeEmbeddedImage(encodeBase64(picture));
    ASSERT_TRUE(result.encoded) << result.error;
    EXPECT_EQ(*result.encoded, picture);
}

TEST(EmbeddedImage, BadDataGivesAnError) {
    EXPECT_FALSE(decodeEmbeddedImage("not base64 at all!").encoded);
    EXPECT_FALSE(decodeEmbeddedImage("").encoded);
    auto packed = deflated(bytes(std::string(300, 'q')), 31);
    // Cuts off the gzip trailer of checksum and length. The packed data itself is whole, so this
    // fails only if the missing end is noticed.
    packed.resize(packed.size() - 8);
    auto r = decodeEmbeddedImage(encodeBase64(packed));
    EXPECT_FALSE(r.encoded);
    EXPECT_NE(r.error.find("damaged"), std::string::npos) << r.error;
}

} // namespace
} // namespace engine
