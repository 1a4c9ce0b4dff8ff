// The stb_image codec of the Android library against SDL_image, the desktop's: every fuzzing seed
// (PNGs of each colour type, depth and interlacing; baseline and progressive JPEGs) decodes to the
// same pixels (JPEGs within the inverse DCT's rounding: measured at most 3, mean under 0.1), and what the stb
// writer saves reads back unchanged. The stb side runs in its own executable, since one program links one
// codec.

#include "RenderFixtures.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using namespace engine::testing;

struct Dumped {
    int exitCode = 0;
    std::string output;
    std::optional<Image> pixels; // what stb decoded
};

Dumped dumpWithStb(const std::string& in, const std::string& out) {
    const std::string report = out + ".txt";
    const std::string command =
        std::string(VELMORA_STB_PICTURE_DUMP) + " '" + in + "' '" + out + "' > '" + report + "'";
    Dumped d;
    const int status = std::system(command.c_str());
    d.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream text(report);
    d.output.assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
    std::ifstream raw(out + ".rgba", std::ios::binary);
    int w = 0, h = 0;
    if (raw >> w >> h && raw.get() == '\n' && w > 0 && h > 0) {
        Image image(w, h);
        if (raw.read(reinterpret_cast<char*>(image.rgba.data()),
                     static_cast<std::streamsize>(image.rgba.size())))
            d.pixels = std::move(image);
    }
    return d;
}

// Largest and mean difference of any channel.
std::pair<int, double> difference(const Image& a, const Image& b) {
    int most = 0;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(int{a.rgba[i]} - int{b.rgba[i]});
        most = std::max(most, d);
        sum += d;
    }
    return {most, a.rgba.empty() ? 0.0 : sum / static_cast<double>(a.rgba.size())};
}

TEST(StbCodec, DecodesEverySeedAsSdlImageDoes) {
    TempDir dir;
    int pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/fuzz/seeds/picture")) {
        const std::string name = file.path().filename().string();
        const std::string out = dir.file(name);
        const Dumped stb = dumpWithStb(file.path().string(), out);
        ASSERT_EQ(stb.exitCode, 0) << name << ": " << stb.output;
        ASSERT_TRUE(stb.pixels) << name;
        const std::optional<Image> sdl = Image::load(file.path().string());
        ASSERT_TRUE(sdl) << name;
        ASSERT_EQ(stb.pixels->width, sdl->width) << name;
        ASSERT_EQ(stb.pixels->height, sdl->height) << name;
        const auto [most, mean] = difference(*stb.pixels, *sdl);
        if (file.path().extension() == ".png") {
            EXPECT_EQ(most, 0) << name;
        } else {
            EXPECT_LE(most, 8) << name;
            EXPECT_LE(mean, 0.5) << name;
        }
        // The stb writer (the screenshot on Android) keeps every pixel, alpha too.
        const std::optional<Image> written = Image::load(out + ".png");
        ASSERT_TRUE(written) << name;
        EXPECT_EQ(written->rgba, stb.pixels->rgba) << name;
        ++pictures;
    }
    EXPECT_GE(pictures, 14);
}

TEST(StbCodec, RefusesWhatSdlImageRefusesWithAReason) {
    TempDir dir;
    const std::string png = dir.file("whole.png");
    ASSERT_TRUE(writePicture(png, 40, 30, [](int x, int y) { return Color4B(x * 6, y * 8, 77, 200); }));
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"text", "not a picture at all"}, {"cut", bytes.substr(0, bytes.size() / 2)}};
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".png");
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_FALSE(Image::load(path)) << c.name;
        const Dumped stb = dumpWithStb(path, dir.file(c.name));
        EXPECT_EQ(stb.exitCode, 1) << c.name;
        EXPECT_GT(stb.output.size(), 1u) << c.name << ": no reason given";
    }
}

} // namespace
} // namespace engine
