// The whole game on phone shapes the device table does not list: the headless host takes the same
// screenshots at 768 x 1024 and at each phone size, and the phone's design area must be the tablet
// picture scaled uniformly, with bands that continue the scene's backdrop from the area's edges and
// no black.

#include "engine/render/Image.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

const char* const kPictures[] = {"fit-title.png", "fit-level.png", "fit-intro.png", "fit-scene.png"};

// Runs a walkthrough script of tests/e2e on one device size, its trace into `trace`, its
// screenshots (if any) into `screenshots`; empty on success, else what went wrong.
std::string runScript(const std::string& script, const std::string& device, const fs::path& trace,
                      const fs::path& screenshots = {}) {
    std::string command = std::string("'") + VELMORA_BINARY_DIR + "/bin/velmora-headless' --device " + device;
    if (!screenshots.empty()) command += " --screenshots '" + screenshots.string() + "'";
    command += std::string(" --script '") + VELMORA_SOURCE_DIR + "/tests/e2e/" + script + ".script' > '" +
               trace.string() + "' 2>/dev/null";
    const int rc = std::system(command.c_str());
    return rc == 0 ? std::string()
                   : script + " on " + device + ": velmora-headless failed (" + std::to_string(rc) + ")";
}

std::string takeScreenshots(const std::string& device, const fs::path& folder) {
    fs::create_directories(folder);
    return runScript("uniform-fit", device, folder / "trace.txt", folder);
}

// The trace without its device line, which names the size.
std::vector<std::string> traceLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(testsupport::readFile(path));
    for (std::string line; std::getline(in, line);)
        if (line.find(" device ") == std::string::npos) lines.push_back(line);
    return lines;
}

// The picture at a real-valued point, bilinear between pixel centres.
std::array<float, 3> sample(const engine::Image& img, float x, float y) {
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(img.width - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(img.height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    std::array<float, 3> out{};
    const engine::Color4B p00 = img.pixel(x0, y0), p10 = img.pixel(x1, y0), p01 = img.pixel(x0, y1),
                          p11 = img.pixel(x1, y1);
    const uint8_t engine::Color4B::*channels[] = {&engine::Color4B::r, &engine::Color4B::g,
                                                  &engine::Color4B::b};
    for (int c = 0; c < 3; ++c) {
        const auto ch = channels[c];
        const float top = static_cast<float>(p00.*ch) * (1 - fx) + static_cast<float>(p10.*ch) * fx;
        const float bottom = static_cast<float>(p01.*ch) * (1 - fx) + static_cast<float>(p11.*ch) * fx;
        out[static_cast<size_t>(c)] = top * (1 - fy) + bottom * fy;
    }
    return out;
}

struct AreaDifference {
    double meanLevels = 0;  // mean absolute difference per channel, 0-255
    double farFraction = 0; // pixels off by more than 64 levels in some channel
};

// The tablet picture against the phone's design area, read back at the tablet's pixel centres.
AreaDifference compareArea(const engine::Image& tablet, const engine::Image& phone) {
    const float k = std::min(phone.width / 768.0f, phone.height / 1024.0f);
    const float left = (static_cast<float>(phone.width) - 768 * k) / 2;
    const float top = (static_cast<float>(phone.height) - 1024 * k) / 2;
    double sum = 0;
    size_t far = 0;
    for (int y = 0; y < tablet.height; ++y)
        for (int x = 0; x < tablet.width; ++x) {
            const auto p = sample(phone, left + (static_cast<float>(x) + 0.5f) * k,
                                  top + (static_cast<float>(y) + 0.5f) * k);
            const engine::Color4B t = tablet.pixel(x, y);
            const float d[] = {std::fabs(p[0] - t.r), std::fabs(p[1] - t.g), std::fabs(p[2] - t.b)};
            sum += d[0] + d[1] + d[2];
            if (std::max({d[0], d[1], d[2]}) > 64) ++far;
        }
    const double n = static_cast<double>(tablet.width) * tablet.height;
    return {sum / (3 * n), static_cast<double>(far) / n};
}

struct BandContent {
    double blackFraction = 0; // pixels darker than 32 in every channel
    double plainFraction = 0; // pixels of the plain fill colour
    size_t pixels = 0;
};

BandContent bands(const engine::Image& phone) {
    const float k = std::min(phone.width / 768.0f, phone.height / 1024.0f);
    const int left = static_cast<int>(std::floor((static_cast<float>(phone.width) - 768 * k) / 2));
    const int top = static_cast<int>(std::floor((static_cast<float>(phone.height) - 1024 * k) / 2));
    BandContent b;
    size_t black = 0, plain = 0;
    for (int y = 0; y < phone.height; ++y)
        for (int x = 0; x < phone.width; ++x) {
            if (x >= left && x < phone.width - left && y >= top && y < phone.height - top) continue;
            const engine::Color4B p = phone.pixel(x, y);
            ++b.pixels;
            if (p.r < 32 && p.g < 32 && p.b < 32) ++black;
            if (p.r == 191 && p.g == 233 && p.b == 255) ++plain;
        }
    if (b.pixels > 0) {
        b.blackFraction = static_cast<double>(black) / static_cast<double>(b.pixels);
        b.plainFraction = static_cast<double>(plain) / static_cast<double>(b.pixels);
    }
    return b;
}

// How far the bands' rows next to the design area are from the area's rows a few points inside its
// edge (where the bands take their picture from), in mean levels per channel over the top and
// bottom seams; a band that shows anything else (the backdrop scaled up, another picture) is far.
double seamDifference(const engine::Image& phone) {
    const float k = std::min(phone.width / 768.0f, phone.height / 1024.0f);
    const int top = static_cast<int>(std::floor((static_cast<float>(phone.height) - 1024 * k) / 2));
    if (top < 1) return 0;
    const int inside = static_cast<int>(std::lround(6.5f * k));
    const std::pair<int, int> rows[] = {{top - 1, top + inside}, {phone.height - top, phone.height - top - 1 - inside}};
    double sum = 0;
    for (const auto& [band, area] : rows)
        for (int x = 0; x < phone.width; ++x) {
            const engine::Color4B a = phone.pixel(x, band), b = phone.pixel(x, area);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    return sum / (3.0 * 2 * phone.width);
}

// Tolerance: the phone draws every picture at its own scale, so outlines and edges land on other
// pixels than a resampled tablet picture; measured at most 4 levels of mean difference and 1.4 % of
// pixels far off (thin outlines); the stretched picture of an exact fit was 22-50 levels and 14-45 % off.
constexpr double kMeanLevels = 5, kFarFraction = 0.03;
constexpr double kSeamLevels = 6;

TEST(UniformFit, PhoneShapesShowTheTabletPictureUndistortedWithBackdropBands) {
    testsupport::TempFolder folder;
    ASSERT_EQ(takeScreenshots("768x1024", folder.path() / "tablet"), "");
    for (const char* device : {"720x1280", "1080x1920", "1080x2400", "1440x3200"}) {
        SCOPED_TRACE(device);
        const fs::path out = folder.path() / device;
        ASSERT_EQ(takeScreenshots(device, out), "");
        for (const char* name : kPictures) {
            SCOPED_TRACE(name);
            const auto tablet = engine::Image::load((folder.path() / "tablet" / name).string());
            const auto phone = engine::Image::load((out / name).string());
            ASSERT_TRUE(tablet && phone);
            const AreaDifference d = compareArea(*tablet, *phone);
            EXPECT_LE(d.meanLevels, kMeanLevels);
            EXPECT_LE(d.farFraction, kFarFraction);
            const BandContent b = bands(*phone);
            EXPECT_GT(b.pixels, 0u);
            EXPECT_LE(b.blackFraction, 0.02) << "bands must not be black";
            EXPECT_LE(b.plainFraction, 0.5) << "bands show the backdrop, not the plain colour";
            const double seam = seamDifference(*phone);
            EXPECT_LE(seam, kSeamLevels) << "bands continue the design area's edge";
            std::printf("%s %s: area mean %.2f levels, far %.3f %%; bands black %.3f %%, plain %.1f %%, "
                        "seam %.2f levels\n",
                        device, name, d.meanLevels, 100 * d.farFraction, 100 * b.blackFraction,
                        100 * b.plainFraction, seam);
        }
    }
}

// Scripts give design points, so the walkthroughs written for the tablet play the same on a tall
// phone: every trace line but the device line is the same.
TEST(UniformFit, TabletWalkthroughsPlayUnchangedOnATallPhone) {
    testsupport::TempFolder folder;
    for (const char* script : {"eye", "face", "lips", "nose", "whole-game"}) {
        SCOPED_TRACE(script);
        const fs::path tablet = folder.path() / (std::string(script) + "-tablet.txt");
        const fs::path phone = folder.path() / (std::string(script) + "-phone.txt");
        ASSERT_EQ(runScript(script, "768x1024", tablet), "");
        ASSERT_EQ(runScript(script, "1080x2400", phone), "");
        const auto a = traceLines(tablet), b = traceLines(phone);
        EXPECT_GT(a.size(), 50u);
        EXPECT_EQ(a, b);
    }
}

} // namespace
