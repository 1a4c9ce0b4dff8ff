#pragma once
// Connects the engine's observation hooks to the trace: settings writes and flushes, HTTP, audio,
// scene changes, parental gates, the engine log (optional), and the per-frame checks of the finished-tool
// flags, the running layer's touch and keypad switches and its settings panel's next button.

#include "hosts/common/Trace.h"

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

#include <array>
#include <string>

class GameServices;

namespace engine {
class RecordingAudio;
} // namespace engine

namespace host {

class GameTracer {
public:
    // `audio` may be null (no audio lines). The hooks stay installed until destruction.
    GameTracer(GameServices& services, Trace& trace, engine::RecordingAudio* audio, bool traceLog);
    ~GameTracer();
    GameTracer(const GameTracer&) = delete;
    GameTracer& operator=(const GameTracer&) = delete;

    // "device W H isIphone=B isIphone5=B I5_Height=N LanguageID=N", once after the launch.
    void writeDeviceLine(int width, int height);
    // Flags and the running layer's switches; call after every frame and every input command.
    void poll();
    // Music and effect play lines end in " loop" when they loop (off: the lines golden traces hold).
    void setTraceLoops(bool on) { traceLoops_ = on; }

private:
    void pollFlags();
    void pollLayer();
    void pollPanel();

    GameServices& services_;
    Trace& trace_;
    engine::RecordingAudio* audio_;
    bool traceLog_;
    bool traceLoops_ = false;
    std::array<std::array<bool, 15>, 4> flags_{};
    // Held, so that a new layer at a freed one's address still counts as new.
    engine::RefPtr<const engine::Layer> layer_;
    bool touch_ = false, keypad_ = false;
    // The running scene's settings panel and whether its next button was moving (pulsing).
    engine::RefPtr<const engine::Node> panel_;
    bool nextMoving_ = false;
};

} // namespace host
