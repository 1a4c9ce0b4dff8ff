#pragma once
// The director: design space and view mapping, the clock and main loop, the scene stack and
// transitions, touch and key dispatch, and the engine services (scheduler, action manager,
// notification centre).
//
// The host (or a test) owns the director and installs it with setCurrent(); nodes created while a
// director is current use its services.
//
// Scene changes (runWithScene, replaceScene, pushScene, popScene) are applied at once when called
// from outside the engine's dispatch, and at the end of the current frame or touch dispatch when
// called from a callback; if several are requested before they can be applied, the last one wins.
// While a transition runs, requests wait and are applied when it ends (again, the last one wins).
// Scene-change hook: whenever a scene is pushed or replaces another, the incoming scene gets scale y
// 1 and then getIncomingSceneScaleY(); on replace the outgoing scene stops its own actions and gets
// scale y 1. A transition counts as a scene: the hook applies to it, and again to its incoming scene
// when it hands over.
//
// Main loop order per frame: clock, actions, scheduled updates and timers (transitions run here),
// pending scene changes, drawing. While paused only drawing happens and the clock stands still; the
// first frame after resume() advances by one animation interval, whatever the host passes.

#include "engine/base/Clock.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/director/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Layer;
class Menu;
class Node;
class NotificationCenter;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

enum class ResolutionPolicy {
    ExactFit,     // x and y stretched independently to fill the frame (the one the game uses)
    NoBorder,     // uniform scale, fills the frame, crops
    ShowAll,      // uniform scale, whole design visible, borders
};

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director* current();
    // Borrowed; pass null to clear. The destructor clears it when it is this director.
    static void setCurrent(Director* director);

    // ---- View and design space -------------------------------------------------------------
    // Frame = the view in pixels. Until a design size is set, the design size is the frame size.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    bool hasFrameSize() const { return frameSize_.width > 0 && frameSize_.height > 0; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design size.
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return frameSize_; }
    // The part of the design space on screen (the whole of it under exact fit).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design unit along x and y.
    float getViewScaleX() const;
    float getViewScaleY() const;
    // View pixels (origin top-left, y down) → design points (origin bottom-left, y up), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;
    // Design space → target pixels of the given size (y flipped), under the resolution policy (or
    // under another one: a band painter covers the target with NoBorder, say).
    AffineTransform designToTargetTransform(Size targetPixels) const;
    AffineTransform designToTargetTransform(Size targetPixels, ResolutionPolicy policy) const;
    // True when the design space, fitted to a target of this size, leaves bands of it uncovered.
    bool leavesBands(Size targetPixels) const;
    // Paints the bands before the scene is drawn over them; without one they show the clear colour.
    using BandPainter = std::function<void(Renderer&, Scene&, Size targetPixels)>;
    void setBandPainter(BandPainter painter) { bandPainter_ = std::move(painter); }

    // ---- Time ------------------------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }  // no effect
    bool isDisplayStats() const { return displayStats_; }
    // One frame of dt seconds (negative or non-finite counts as 0).
    void mainLoop(double dt);
    // One frame of one animation interval.
    void mainLoop() { mainLoop(animationInterval_); }
    double getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Game time since the director was made: 64-bit, monotonic, from the frame deltas.
    int64_t nowMillis() const { return clock_.nowMillis(); }
    double nowSeconds() const { return clock_.nowSeconds(); }
    const Clock& clock() const { return clock_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- Scenes ----------------------------------------------------------------------------
    void runWithScene(const RefPtr<Scene>& scene);
    void replaceScene(const RefPtr<Scene>& scene);
    void pushScene(const RefPtr<Scene>& scene);
    // Pops the running scene; popping the last one ends the director (no scene).
    void popScene();
    // Exits and cleans up every scene.
    void end();
    // The running scene (a transition while one runs), or null.
    Scene* getRunningScene() const;
    size_t getSceneStackSize() const { return stack_.size(); }
    bool isInTransition() const;
    // True when a scene change waits to be applied.
    bool hasPendingSceneChange() const { return pending_.op != PendingOp::None; }

    void setIncomingSceneScaleY(float scaleY) { incomingScaleY_ = scaleY; }
    float getIncomingSceneScaleY() const { return incomingScaleY_; }
    // Called each time a new scene is running (for a transition: its incoming scene, once it ended).
    void setSceneChangeListener(std::function<void(Scene*)> listener) { sceneListener_ = std::move(listener); }
    // Makes the iris node of the round-fade transition (default: an empty node).
    void setRoundFadeIrisFactory(std::function<RefPtr<Node>()> factory) { irisFactory_ = std::move(factory); }
    RefPtr<Node> createRoundFadeIris() const;

    // ---- Drawing ---------------------------------------------------------------------------
    // Borrowed; null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    // Draws the running scene through the renderer (mainLoop does this each frame).
    void drawScene();

    // ---- Input -----------------------------------------------------------------------------
    // Touches from the host in view pixels; ids and points pair up by index. Ids that move or end
    // without having begun, and a second began for an id that is down, are ignored. A touch that began
    // under an earlier scene is not delivered to the new one. Touches are delivered while paused.
    void handleTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchBegan(int id, Vec2 viewPoint) { handleTouchesBegan({id}, {viewPoint}); }
    void handleTouchMoved(int id, Vec2 viewPoint) { handleTouchesMoved({id}, {viewPoint}); }
    void handleTouchEnded(int id, Vec2 viewPoint) { handleTouchesEnded({id}, {viewPoint}); }
    void handleKeyBackClicked();
    void handleKeyMenuClicked();
    size_t getActiveTouchCount() const { return touches_.size(); }

    // ---- Services --------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    NotificationCenter* getNotificationCenter() const { return notificationCenter_.get(); }

private:
    friend class TransitionScene;
    enum class PendingOp { None, Replace, Push, Pop, End };
    struct Pending {
        PendingOp op = PendingOp::None;
        RefPtr<Scene> scene;
    };
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    struct TouchState {
        Touch touch;
        uint64_t sceneGeneration = 0;  // touches from an earlier scene are not delivered
        RefPtr<Menu> claimedBy;
        RefPtr<Layer> underModal; // the modal layer present when it began: nothing below it gets it
    };

    void request(PendingOp op, const RefPtr<Scene>& scene);
    void applyPendingIfIdle();
    void applyPending();
    void applyReplace(const RefPtr<Scene>& scene);
    void applyPush(const RefPtr<Scene>& scene);
    void applyPop();
    void applyEnd();
    void sceneStarted(Scene* scene);
    void transitionFinished(TransitionScene* transition);
    void finishTransitionNow();
    Vec2 touchLocation(const Vec2& viewPoint) const;
    void dispatchTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
    void collectInputLayers(std::vector<RefPtr<Layer>>& out) const;
    void dispatchKey(bool back);

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<NotificationCenter> notificationCenter_;

    Size frameSize_;
    Size designSize_;
    bool designSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;

    Clock clock_;
    double animationInterval_ = 1.0 / 60;
    double deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool resumedFrame_ = false;
    bool displayStats_ = false;

    std::vector<RefPtr<Scene>> stack_;
    Pending pending_;
    RefPtr<TransitionScene> finishedTransition_;
    int busy_ = 0;
    bool applying_ = false;
    uint64_t sceneGeneration_ = 1;
    float incomingScaleY_ = 1;
    std::function<void(Scene*)> sceneListener_;
    std::function<RefPtr<Node>()> irisFactory_;
    BandPainter bandPainter_;

    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};

    std::map<int, TouchState> touches_;
};

} // namespace engine
