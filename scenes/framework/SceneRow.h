#pragma once
// One row of the treatment scenes' table: everything in which the ten scenes' skeletons differ
// (class name, phase, component z-orders, step hints, hand, start voice, squeeze, hand-over, the
// globals they write). The rows themselves are in SceneTable.cpp; a scene names its row by SceneId.

#include "components/DesignSpace.h"
#include "components/TouchPoint.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "shared/GameState.h"

namespace engine {
class Scene;
} // namespace engine

namespace treatment {

enum class SceneId { Eye1, Eye2, Face, Lips1, Lips2, Lips3, Nose1, Nose2, Nose3, Nose4 };

// Hand bobs. A: (0, −20·sy) in 0.7 s then back in 0.5 s, restarted whenever the hand is moved.
// B: (0, −5·sy) in 0.7 s, back in 0.5 s; C: as B with 0.5 s each way. B and C keep running when
// the hand is moved (they are relative).
enum class Bob { A, B, C };

enum class StartVoice {
    None,
    Plain, // played at once as an effect
    Timed, // a SoundAction of 3.5 s run on the scene layer
};

enum class Squeeze {
    Fixed,  // scale y 0.85 about the centre, whatever the banner
    Banner, // follows ScalePixels (ScaleMyView_Init at start, ScaleMyView every frame)
};

enum class HandOverKind {
    CrossFade, // to the next view through a 0.5 s cross-fade
    Fade,      // to the next view through a 0.5 s fade
    PhaseEnd,  // the panel's next button pulses and the board opens as the completion board
};

// A design-space point; `minusI5` marks a row written (x, y − I5).
struct Place {
    float x = 0, y = 0;
    bool minusI5 = false;
    // In screen points: (sx·x, sy·y), minus I5_Height after scaling when marked.
    engine::Vec2 point() const {
        return {design::sx() * x, design::sy() * y - (minusI5 ? static_cast<float>(I5_Height) : 0.0f)};
    }
};
constexpr Place at(float x, float y) {
    return {x, y, false};
}
constexpr Place atI5(float x, float y) {
    return {x, y, true};
}

// Z-orders of the components as the scene adds them; patient < 0 means the scene shows none.
struct ZOrders {
    int patient, hintLayer, particleLayer, settingPanel, board, stepHints, hand;
};

struct HandRow {
    const char* picture;
    Place start;
    float rotation;
    Bob bob;
};

struct StepHintRow {
    const char* format; // filled with each number in turn
    int first, last;
};

struct HandOverRow {
    HandOverKind kind;
    float delay; // seconds after the scene's last step (where to: navigation::nextViewOf(className))
};

struct SceneRow {
    const char* className; // the analytics hit is "CPS_" + className
    int phase;             // Runnnig_View
    SettingPanel** settingPanelGlobal;
    Injury_Board** boardGlobal;     // null: the board is kept in the scene's field only
    Main_Character** patientGlobal; // null: a patient (if any) is kept in the scene's field only
    const char* startVoice;         // null: no voice at start
    StartVoice startVoiceKind;
    Squeeze squeeze;
    ZOrders z;
    int hintLayers; // 1, or 2 where two round hints show at once
    StepHintRow stepHints;
    HandRow hand;
    HandOverRow handOver;
    bool keypadAtStart; // the keypad is switched on in the set-up, not only after 3.5 s
    bool setsI5Height;  // the set-up itself sets I5_Height to 44 on 16:9 phones
    bool* flags;        // the phase's finished-tool flags
    int flagCount;
    TouchLog touchLog = TouchLog::Plain; // the touch point's log line as a finger is lifted
};

const SceneRow& sceneRow(SceneId id);

// Where a sprite not in use waits (used unscaled).
inline constexpr engine::Vec2 kParked{10000, 10000};

inline constexpr int kSettingPanelTag = 1001;
inline constexpr float kKeypadDelay = 3.5f;
inline constexpr float kTimedVoiceSeconds = 3.5f;
inline constexpr float kViewTransitionSeconds = 0.5f;
inline constexpr float kBackTransitionSeconds = 1.0f;

} // namespace treatment
