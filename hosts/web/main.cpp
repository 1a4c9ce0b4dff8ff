// The web host's entry points, called by the page's JavaScript (hosts/web/page/velmora.js): start,
// the live frames of the page's animation loop, input, visibility, and the script entry that replays
// a walkthrough script and leaves the trace in the page's file system.

#include "engine/base/Log.h"
#include "hosts/web/WebGame.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

// The page's one game. JavaScript calls in through plain C functions, so it is held here.
std::unique_ptr<web::WebGame>& game() {
    static std::unique_ptr<web::WebGame> instance;
    return instance;
}

std::string text(const char* s) {
    return s ? s : "";
}

} // namespace

extern "C" {

// Returns 1 when the game draws into WebGL, 0 when it runs without pictures, -1 when already started.
EMSCRIPTEN_KEEPALIVE int velmora_start(int width, int height, const char* language,
                                       const char* analyticsUrl) {
    if (game()) return -1;
    web::WebGameConfig config;
    config.deviceWidth = width;
    config.deviceHeight = height;
    config.language = text(language);
    config.analyticsUrl = text(analyticsUrl);
    game() = std::make_unique<web::WebGame>(config);
    return game()->drawsPixels() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void velmora_frame(double seconds) {
    if (game()) game()->liveFrame(seconds);
}

// Phase 0 began, 1 moved, 2 ended, 3 cancelled; x and y in the canvas's pixels.
EMSCRIPTEN_KEEPALIVE void velmora_touch(int phase, int id, float x, float y) {
    if (game()) game()->touch(phase, id, x, y);
}

EMSCRIPTEN_KEEPALIVE void velmora_back() {
    if (game()) game()->back();
}

EMSCRIPTEN_KEEPALIVE void velmora_visible(int visible) {
    if (game()) game()->setVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void velmora_context_restored() {
    if (game()) game()->contextRestored();
}

// Exit status as velmora-headless's; the trace is in /velmora/trace.txt.
EMSCRIPTEN_KEEPALIVE int velmora_run_script(const char* script) {
    return game() ? game()->runScript(text(script)) : 2;
}

// The engine log, for the page's own messages (the audio glue's).
EMSCRIPTEN_KEEPALIVE void velmora_log(const char* line) {
    engine::logLine(text(line));
}

} // extern "C"
