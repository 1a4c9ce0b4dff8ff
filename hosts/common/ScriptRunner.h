#pragma once
// Runs a script of the headless language against the game: input in design points, time in fixed
// 1/60 s frames, host callbacks, screenshots and expectations. The host supplies the frames (the
// headless runner steps the game; the desktop window also draws and handles its events).

#include "engine/base/Math.h"
#include "hosts/common/Script.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class GameServices;

namespace host {

class GameTracer;
class Trace;

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // One frame of 1/60 s of game time.
    virtual void frame() = 0;
    // Draws the running scene and saves it as PNG; false when that failed.
    virtual bool screenshot(const std::string& path) = 0;
    // A re-created drawing surface of that size (then the reload branch runs).
    virtual void surface(int width, int height) = 0;
    // False when the host wants to stop (the window was closed).
    virtual bool alive() { return true; }
};

struct RunOutcome {
    int exitCode = 0; // 0 ran to its end, 1 an expect failed or the time limit was reached
    int failedExpectations = 0;
    bool timedOut = false;
};

class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // `trace` and `tracer` may be null (desktop replay without a trace). `screenshotDir` resolves
    // relative screenshot names (empty: the current folder). `maxSeconds` 0 means no limit.
    ScriptRunner(GameServices& services, FrameDriver& driver, Trace* trace, GameTracer* tracer,
                 double maxSeconds, std::string screenshotDir);

    RunOutcome run(const Script& script);
    // Frames stepped so far; the trace time is frames * 1000 / 60 ms.
    int64_t frames() const { return frames_; }
    // Fingers down now (not lifted yet), by id, where each last was, in design points.
    const std::map<int, engine::Vec2>& fingersDown() const { return fingersDown_; }
    // Problems (failed expectations, screenshots) go here; default standard error.
    void setReporter(std::function<void(const std::string&)> reporter) { report_ = std::move(reporter); }

private:
    bool frame();
    bool wait(long frames);
    void touch(CommandKind kind, float x, float y, int id);
    void execute(const Command& c);

    GameServices& services_;
    FrameDriver& driver_;
    Trace* trace_;
    GameTracer* tracer_;
    double maxSeconds_;
    std::string screenshotDir_;
    int64_t frames_ = 0;
    std::map<int, engine::Vec2> fingersDown_;
    RunOutcome outcome_;
    bool stopped_ = false;
    std::function<void(const std::string&)> report_;
};

} // namespace host
