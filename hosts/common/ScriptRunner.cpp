/*
 * Executes parsed commands against the running game. run() hands each command to execute(), which
 * sends touches to the director, calls the host bridge or checks an expectation; whatever takes
 * game time goes through frame(), the one place where the driver is stepped. frame() also keeps
 * the frame count, the trace time and the time limit. Once it sets stopped_, the flag stays set:
 * the current command breaks off and run() skips the rest.
 */
#include "hosts/common/ScriptRunner.h"

#include "app/GameServices.h"
#include "app/HostJniBridge.h"
#include "engine/director/Director.h"
#include "hosts/common/GameTracer.h"
#include "hosts/common/Trace.h"
#include "shared/GameState.h"
#include "shared/SceneName.h"

#include "engine/net/HttpClient.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace host {

namespace {

// Knows the same four names as finishFlagCount, which supplies the sizes; null means an unknown
// name.
const bool* flagArray(const std::string& name) {
    if (name == "Eye_Finish_Tool") return Eye_Finish_Tool;
    if (name == "Face_Finish_Tool") return Face_Finish_Tool;
    if (name == "Lip_Finish_Tool") return Lip_Finish_Tool;
    if (name == "Nose_Finish_Tool") return Nose_Finish_Tool;
    return nullptr;
}

// Rounds to the nearest frame: 0.25 s is 15 frames, 0.01 s is 0.6 and becomes 1, and 0.008 s is
// 0.48 and becomes none.
long framesFor(double seconds) {
    return static_cast<long>(std::llround(seconds * 60.0));
}

} // namespace

ScriptRunner::ScriptRunner(GameServices& services, FrameDriver& driver, Trace* trace, GameTracer* tracer,
                           double maxSeconds, std::string screenshotDir)
    : services_(services), driver_(driver), trace_(trace), tracer_(tracer), maxSeconds_(maxSeconds),
      screenshotDir_(std::move(screenshotDir)),
      report_([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {}

// A failed expectation does not end the run, so one pass can report several. The outcome and
// stopped_ are members that are never reset, so a second run() on the same runner adds to the
// first.
RunOutcome ScriptRunner::run(const Script& script) {
    for (const Command& c : script.commands) {
        if (stopped_) break;
        execute(c);
        // Polled after each command as well as each frame, because commands such as a tap act
        // without stepping a frame.
        if (tracer_) tracer_->poll();
    }
    return outcome_;
}

// Returns false when no frame was stepped, and callers must then give up their loop. A host that
// is no longer alive stops the run without changing the exit code, unlike the time limit.
bool ScriptRunner::frame() {
    if (stopped_) return false;
    if (!driver_.alive()) {
        stopped_ = true;
        return false;
    }
    // Tests the time at the end of the frame about to run. With a limit of 1 s, frame 60 ends at
    // exactly 1 and still runs, while frame 61 is refused; the 1e-9 absorbs rounding in the
    // product.
    if (maxSeconds_ > 0 && static_cast<double>(frames_ + 1) * kFrameSeconds > maxSeconds_ + 1e-9) {
        report_("virtual time limit of " + std::to_string(maxSeconds_) + " s reached");
        outcome_.timedOut = true;
        outcome_.exitCode = 1;
        stopped_ = true;
        return false;
    }
    ++frames_;
    // Events of a frame carry the time at its end (the splash's 1.5 s timer fires in frame 90: 1500).
    if (trace_) trace_->setTimeMillis(frames_ * 1000 / 60);
    driver_.frame();
    if (tracer_) tracer_->poll();
    return true;
}

bool ScriptRunner::wait(long frames) {
    for (long i = 0; i < frames; ++i)
        if (!frame()) return false;
    return true;
}

// Takes design points, which is also what fingersDown_ stores; only the director gets the
// converted position. The map is updated before the director is called.
void ScriptRunner::touch(CommandKind kind, float x, float y, int id) {
    engine::Director& d = services_.director();
    const engine::Vec2 view = d.convertToUI(engine::Vec2(x, y));
    if (kind == CommandKind::Down)
        fingersDown_[id] = engine::Vec2(x, y);
    else if (kind == CommandKind::Up)
        fingersDown_.erase(id);
    else if (auto f = fingersDown_.find(id); f != fingersDown_.end())
        f->second = engine::Vec2(x, y);
    if (kind == CommandKind::Down)
        d.handleTouchBegan(id, view);
    else if (kind == CommandKind::Move)
        d.handleTouchMoved(id, view);
    else
        d.handleTouchEnded(id, view);
}

void ScriptRunner::execute(const Command& c) {
    const std::string at = "script line " + std::to_string(c.line) + ": ";
    switch (c.kind) {
    case CommandKind::Wait:
        // The result can be ignored: when the wait is cut short, stopped_ is set and run() ends.
        wait(framesFor(c.seconds));
        break;
    case CommandKind::Frames:
        wait(c.frames);
        break;
    case CommandKind::Tap:
        // Both touches happen with no frame between them, so game time does not advance during a
        // tap.
        touch(CommandKind::Down, c.x, c.y, c.id);
        touch(CommandKind::Up, c.x, c.y, c.id);
        break;
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
        touch(c.kind, c.x, c.y, c.id);
        break;
    case CommandKind::Drag: {
        touch(CommandKind::Down, c.x, c.y, c.id);
        // At least one frame, so even `drag` with 0 s sends a move to the end point between down
        // and up.
        const long n = std::max(1L, framesFor(c.seconds));
        for (long i = 1; i <= n; ++i) {
            // The frame comes before the move, so the game steps once after the touch begins. A
            // drag from x 100 to 300 over 0.5 s has 30 steps, and step 15 is at 200. Stopping here
            // returns without an up, so the finger remains in fingersDown_.
            if (!frame()) return;
            const float t = static_cast<float>(i) / static_cast<float>(n);
            touch(CommandKind::Move, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t, c.id);
        }
        touch(CommandKind::Up, c.x2, c.y2, c.id);
        break;
    }
    case CommandKind::Back:
        services_.director().handleKeyBackClicked();
        break;
    case CommandKind::Background:
        services_.enterBackground();
        break;
    case CommandKind::Foreground:
        services_.enterForeground();
        break;
    case CommandKind::Surface:
        driver_.surface(c.width, c.height);
        break;
    case CommandKind::HostScale:
        HostJniBridge::ScaleMyView(c.text.c_str());
        break;
    case CommandKind::HostAdAvailable:
        HostJniBridge::isAdColonyAdAvailable();
        break;
    case CommandKind::HostAdShown:
        HostJniBridge::AdColonyVideoShown();
        break;
    case CommandKind::HostShareDone:
        HostJniBridge::saveShareCallback();
        break;
    case CommandKind::HostParentalGate:
        HostJniBridge::requestParentalGate(c.text.c_str());
        break;
    case CommandKind::Screenshot: {
        std::filesystem::path path = c.text;
        // Absolute paths are used as they are. A screenshot that fails is reported but leaves the
        // exit code alone.
        if (path.is_relative() && !screenshotDir_.empty())
            path = std::filesystem::path(screenshotDir_) / path;
        if (!driver_.screenshot(path.string())) report_(at + "could not write screenshot " + path.string());
        break;
    }
    case CommandKind::HttpWait: {
        // Real time, bounded: answers come from a real network while game time runs in frames.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::microseconds(static_cast<long long>(c.seconds * 1e6));
        // Each pass steps one frame, so game time goes on while waiting and the virtual time limit
        // can end the wait before the deadline does.
        while (services_.http().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            if (!frame()) return;
            std::this_thread::yield();
        }
        // Running out of time is only reported; it counts neither as a failed expectation nor
        // towards the exit code.
        if (services_.http().pendingCount() > 0) report_(at + "http wait: answers still pending");
        break;
    }
    case CommandKind::ExpectScene: {
        const std::string running = runningSceneName();
        if (running != c.text) {
            report_(at + "expect scene " + c.text + " failed: running " +
                    (running.empty() ? "nothing" : running));
            ++outcome_.failedExpectations;
            outcome_.exitCode = 1;
        }
        break;
    }
    case CommandKind::ExpectFlag: {
        const bool* values = flagArray(c.text);
        // An unknown array reads as false. The index relies on parseExpect having kept it below
        // finishFlagCount, so commands built elsewhere must obey the same range.
        const bool v = values != nullptr && values[c.index];
        if (v != c.value) {
            report_(at + "expect flag " + c.text + " " + std::to_string(c.index) + " " +
                    (c.value ? "1" : "0") + " failed: it is " + (v ? "1" : "0"));
            ++outcome_.failedExpectations;
            outcome_.exitCode = 1;
        }
        break;
    }
    }
}

} // namespace host
