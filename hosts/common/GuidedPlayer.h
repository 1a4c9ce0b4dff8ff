#pragma once
// A player that follows the screen as a child would: it looks only at what is drawn (the pulsing
// shelf icon, the bobbing hand, the hint hand's strokes and blinks, the step card, the round target
// mark) and acts on it: presses the tool the hand points at, steers the picture that follows the
// finger onto the round mark and rubs there, draws along the stroke the hint hand shows, taps
// where a hand blinks or a mark waits. It reads the scene graph only for pictures, their places,
// sizes and opacities; never a scene's own variables. It plays until the settings row's button
// pulses (the end of the phase) or its game-time budget runs out.

#include "engine/base/Math.h"
#include "hosts/common/ScreenLook.h"
#include "hosts/common/Script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ScriptRunner;
class Trace;

struct GuidedOutcome {
    bool finished = false;            // the end of the phase was shown
    double seconds = 0;               // game time the player took
    std::string scene;                // the screen it ended on
    std::vector<std::string> screens; // the screens it played, in order
    std::string lastSeen;             // what it saw when it gave up (for a stuck run)
};

class GuidedPlayer {
public:
    // `budgetSeconds`: game time after which the phase counts as stuck. What it does goes into
    // `trace` (may be null) as `guided …` lines.
    GuidedPlayer(ScriptRunner& runner, double budgetSeconds, Trace* trace = nullptr);
    GuidedOutcome play();

    struct Track; // one node over the samples of a watch
    struct Watch {
        std::vector<Track> tracks;
        int samples = 0;
    };

private:
    // A tool hanging on the finger at an offset.
    struct Hold {
        const engine::Node* node = nullptr;
        engine::Vec2 offset;
        bool regripped = false; // took a new offset last frame
    };

    bool frames(long n);
    void touch(CommandKind kind, engine::Vec2 p);
    void tap(engine::Vec2 p);
    Watch watch(double seconds);

    bool tryTool(engine::Vec2 at);
    enum class Work { Done, Progress, NoProgress };
    // Steers the follower onto the round marks in turn and rubs there: Done when the tool stays
    // behind (its work took it), Progress when marks went, NoProgress when none did.
    Work workMarks(const Drawn& follower, engine::Vec2& finger);
    std::vector<engine::Vec2> marksNow();
    // Moves the finger in small steps until the held tool stands at `toolGoal`; false once the tool
    // no longer hangs on it.
    bool moveHeld(Hold& hold, engine::Vec2& finger, engine::Vec2 toolGoal);
    // Moves the finger `way` in a second, `passes` times (back a little between them); true once the
    // held tool (none: node null) stays behind.
    bool drawWay(engine::Vec2& finger, engine::Vec2 way, int passes, Hold hold);
    // Whether the held tool still hangs on the finger (a new offset is allowed once).
    bool follows(Hold& hold, engine::Vec2 finger) const;
    // The middle of the nearest small picture ahead of a fingertip, pointing away from `from`.
    std::optional<engine::Vec2> pointedAt(engine::Vec2 tip, engine::Vec2 from) const;
    void noteScreen();
    double elapsed() const;
    void say(const std::string& what);

    ScriptRunner& runner_;
    double budget_;
    Trace* trace_;
    int64_t startFrame_ = 0;
    GuidedOutcome outcome_;
    std::string lastSeen_;
    engine::RefPtr<const engine::Node> lastCarried_; // the tool the finger last carried
    int strokeTries_ = 0;
    int blinkTries_ = 0; // strokes drawn in a row while one shows
    int markTries_ = 0;  // marks tapped in a row while an icon pulses
};

// "guided: finished the phase in S s of game time on NAME" or "guided: stuck on NAME after S s (…)".
std::string formatGuidedOutcome(const GuidedOutcome& outcome);

} // namespace host
