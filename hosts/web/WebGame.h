#pragma once
// The game in a browser page: the engine services on the page's WebGL canvas (the GLES renderer) or,
// without WebGL, on the null renderer; Web Audio; the settings file in the page's persistent folder;
// the same trace as the headless host, written to a file of the page's file system. The page's
// JavaScript drives it through the entry points in main.cpp.

#include "app/GameServices.h"
#include "hosts/common/GameTracer.h"
#include "hosts/common/ScriptRunner.h"
#include "hosts/common/Trace.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace web {

struct WebGameConfig {
    int deviceWidth = 768, deviceHeight = 1024;
    std::string language;     // the browser's language code; empty: English
    std::string analyticsUrl; // empty: the build setting
    std::filesystem::path assets = "/assets";
    std::filesystem::path data = "/data"; // persistent (IndexedDB) when the page could mount it
    std::filesystem::path trace = "/velmora/trace.txt";
    std::filesystem::path screenshots = "/velmora/screenshots";
};

class WebGame final : public host::FrameDriver {
public:
    explicit WebGame(const WebGameConfig& config);
    ~WebGame() override;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // True when drawing goes to WebGL (false: no WebGL; the page says so).
    bool drawsPixels() const { return drawsPixels_; }

    // One live frame of `dt` real seconds, drawn.
    void liveFrame(double dt);
    // Runs a script of the headless language in virtual time, frames drawn only for screenshots.
    // Returns the exit status of velmora-headless (0, 1; 2 for a script that does not parse).
    int runScript(const std::string& text);

    // Input in canvas pixels (the device's pixels).
    void touch(int phase, int id, float x, float y);
    void back();
    void setVisible(bool visible);
    // The canvas got a new WebGL context (the old one was lost).
    void contextRestored();

    GameServices& services() { return *services_; }

    // FrameDriver, for scripts.
    void frame() override;
    bool screenshot(const std::string& path) override;
    void surface(int width, int height) override;

private:
    void afterFrame();
    void persistSettingsWhenWritten();
    void reportScene();

    WebGameConfig config_;
    std::FILE* traceFile_ = nullptr;
    std::unique_ptr<host::Trace> trace_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<host::GameTracer> tracer_;
    bool drawsPixels_ = false;
    bool visible_ = true;
    double liveMillis_ = 0;
    std::string settingsWritten_; // the settings file's text when last handed to the page
    std::string lastScene_;
};

} // namespace web
