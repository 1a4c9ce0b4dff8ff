// The desktop window drawn through OpenGL ES 2, in a real X display (tests/e2e/xvfb_gtest.py runs
// this under a virtual one): what is read back is what the window shows, and a resized window is
// drawn whole, re-fitted, at its new size.

#include "hosts/sdl/GlesWindow.h"

#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "engine/render/gles/GlesRenderer.h"
#include "hosts/desktop/EarlyLeakCheck.h"
#include "hosts/sdl/DesktopWindow.h"
#include "shared/GameState.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

constexpr engine::Color4B kRed{230, 30, 30, 255}, kBlue{20, 40, 220, 255}, kWhite{255, 255, 255, 255};

// The splash: blue, a white disc in the middle, a red band along the top; in design size.
void writeSplash(const std::filesystem::path& path) {
    engine::Image img(768, 1024);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const bool disc = (x - 384) * (x - 384) + (y - 512) * (y - 512) < 150 * 150;
            img.setPixel(x, y, disc ? kWhite : y < 60 ? kRed : kBlue);
        }
    ASSERT_TRUE(img.savePng(path.string()));
}

bool near(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

// One window and context for all the tests: closing the last GL window unloads the system's GL
// driver, which the leak check must run before (as the desktop host does).
class GlesWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        desktop::requestGlesContext();
        window = SDL_CreateWindow("test", 0, 0, 384, 512, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = desktop::GlesWindowContext::create(window);
        ASSERT_NE(context, nullptr);
    }
    static void TearDownTestSuite() {
        desktop::checkLeaksBeforeDisplayCloses();
        context.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void SetUp() override {
        ASSERT_NE(context, nullptr);
        // Half the device's size, as a window fitted to a small display is.
        SDL_SetWindowSize(window, 384, 512);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto r = desktop::GlesWindowRenderer::create(*context);
        ASSERT_NE(r, nullptr);
        renderer = r.get();

        writeSplash(assets / "splash_Corvane.png");
        resetGameState();
        GameServicesConfig config;
        config.dataDir = data.path();
        config.assetFolders = {assets.path(), std::filesystem::path(VELMORA_BINARY_DIR) / "assets"};
        config.deviceLanguage = "en";
        config.analytics.endpoint = "http://127.0.0.1:1";
        config.audio = std::make_unique<engine::RecordingAudio>();
        config.loadAhead = false; // the splash is there at the first frame
        config.renderer = std::move(r);
        services = std::make_unique<GameServices>(std::move(config));
        services->nativeInit(768, 1024);
        services->frame(1.0 / 60);
    }
    void TearDown() override { services.reset(); }
    // The frame the window shows next, as read back.
    engine::Image shownFrame() {
        renderer->keepNextFrame();
        services->director().drawScene();
        auto image = renderer->readPixels();
        EXPECT_TRUE(image);
        return image ? *image : engine::Image(0, 0);
    }
    // The splash whole in `img`: disc in the middle, band at the top, blue at the sides of the disc.
    void expectSplash(const engine::Image& img) {
        const int w = img.width, h = img.height;
        EXPECT_TRUE(near(img.pixel(w / 2, h / 2), kWhite)) << w << "x" << h;
        EXPECT_TRUE(near(img.pixel(w / 2, h / 100), kRed)) << w << "x" << h;
        EXPECT_TRUE(near(img.pixel(w / 2, h - 1 - h / 20), kBlue)) << w << "x" << h;
        EXPECT_TRUE(near(img.pixel(w / 2, h / 4), kBlue)) << w << "x" << h;
    }

    static inline SDL_Window* window = nullptr;
    static inline std::unique_ptr<desktop::GlesWindowContext> context;
    testsupport::TempFolder data, assets;
    desktop::GlesWindowRenderer* renderer = nullptr;
    std::unique_ptr<GameServices> services;
};

TEST_F(GlesWindowTest, TheShownFrameIsReadBackUprightAtTheWindowsSize) {
    const engine::Image img = shownFrame();
    ASSERT_EQ(img.width, 384);
    ASSERT_EQ(img.height, 512);
    expectSplash(img);
    EXPECT_EQ(renderer->gles().glErrors(), 0);
    EXPECT_GT(renderer->gles().stats().drawCalls, 0);
}

// Taller than the device's shape: the game gets a frame of the window's shape and fits the design
// into it again (DesktopWindow), and the renderer draws the whole new drawable.
TEST_F(GlesWindowTest, AResizedWindowIsDrawnWholeAtItsNewSize) {
    desktop::DesktopWindow input(*services, window, 768, 1024, nullptr);
    SDL_SetWindowSize(window, 300, 600);
    // The X server answers the resize with an event; SIZE_CHANGED follows it.
    for (int i = 0; i < 200 && services->director().getFrameSize() == engine::Size(768, 1024); ++i) {
        input.pumpEvents();
        SDL_Delay(5);
    }
    ASSERT_EQ(services->director().getFrameSize(), engine::Size(768, 1536));
    services->frame(1.0 / 60);
    const engine::Image img = shownFrame();
    ASSERT_EQ(img.width, 300);
    ASSERT_EQ(img.height, 600);
    // Fitted to the width: the design is 300 × 400 in the middle, bands above and below.
    const engine::Image design = [&] {
        engine::Image part(300, 400);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 300; ++x)
                part.setPixel(x, y, img.pixel(x, y + 100));
        return part;
    }();
    expectSplash(design);
    EXPECT_EQ(renderer->gles().glErrors(), 0);
}

} // namespace
