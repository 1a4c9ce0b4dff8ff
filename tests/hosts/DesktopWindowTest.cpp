#include "hosts/sdl/DesktopWindow.h"

#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "hosts/common/Script.h"
#include "shared/GameState.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// SDL's dummy video driver (set by the test environment) gives a real window and event queue.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Shown at half the device size: events in window points must reach the game in device pixels.
        window = SDL_CreateWindow("test", 0, 0, 320, 568, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        resetGameState();
        GameServicesConfig config;
        config.dataDir = data.path();
        config.deviceLanguage = "en";
        config.analytics.endpoint = "http://127.0.0.1:1";
        auto a = std::make_unique<engine::RecordingAudio>();
        audio = a.get();
        config.audio = std::move(a);
        services = std::make_unique<GameServices>(std::move(config));
        services->nativeInit(640, 1136);
        services->frame(1.0 / 60);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        services.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = 0;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
        }
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window);
        push(e);
    }

    testsupport::TempFolder data;
    SDL_Window* window = nullptr;
    std::unique_ptr<GameServices> services;
    engine::RecordingAudio* audio = nullptr;
};

TEST_F(DesktopWindowTest, InputIsRecordedInDesignPointsAndReplaysAsTheSameCommands) {
    host::ScriptRecorder recorder;
    desktop::DesktopWindow input(*services, window, 640, 1136, &recorder);
    // Window (160, 142) of 320 x 568 is device (320, 284) of 640 x 1136, which is design
    // (384, 1024 - 1024 * 284 / 1136) = (384, 768) under exact fit.
    mouse(SDL_MOUSEBUTTONDOWN, 160, 142);
    mouse(SDL_MOUSEMOTION, 0, 568);
    mouse(SDL_MOUSEBUTTONUP, 320, 0);
    mouse(SDL_MOUSEMOTION, 10, 10); // no button held: not a touch
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    key.key.keysym.sym = SDLK_a;
    push(key);
    EXPECT_TRUE(input.pumpEvents());
    recorder.advance(0.5);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // already in the background: once only
    EXPECT_TRUE(input.pumpEvents());
    EXPECT_TRUE(services->director().isPaused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(input.pumpEvents());
    EXPECT_FALSE(services->director().isPaused());

    EXPECT_EQ(recorder.text(), "# recorded by velmora --record\n"
                               "down 384 768\nmove 0 0\nup 768 1024\nback\nback\n"
                               "frames 30\nbackground\nforeground\n");
    host::Script replay = host::parseScript(recorder.text());
    EXPECT_FALSE(replay.error);
    EXPECT_EQ(replay.commands.size(), 8u);

    std::vector<std::string> lines;
    for (const auto& c : audio->calls())
        lines.push_back(engine::formatAudioCall(c));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "music pause"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "music resume"), lines.end());

    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(input.pumpEvents());
    EXPECT_TRUE(input.closed());
}

// A window resized to another shape gives the game a frame of that shape (the device's width), which
// re-fits it; back at the device's shape the frame is the device's exact size again, so rounding never
// moves a listed phone off its exact fit.
TEST_F(DesktopWindowTest, AResizedWindowRefitsTheGame) {
    desktop::DesktopWindow input(*services, window, 640, 1136, nullptr);
    auto& d = services->director();
    auto resize = [&](int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.data1 = w;
        e.window.data2 = h;
        push(e);
        input.pumpEvents();
    };
    resize(321, 569); // the same shape, rounded: nothing changes
    EXPECT_EQ(d.getFrameSize(), engine::Size(640, 1136));
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    resize(300, 666);
    EXPECT_EQ(d.getFrameSize(), engine::Size(640, 1421));
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    resize(319, 567);
    EXPECT_EQ(d.getFrameSize(), engine::Size(640, 1136));
    EXPECT_EQ(d.getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_TRUE(isIphone5); // the device class is the launch's throughout
}

} // namespace
