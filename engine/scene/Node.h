#pragma once
// The node tree: transform, visibility, opacity and colour, z-order, tags, children, lifecycle,
// and the node's shortcuts into the action manager and the scheduler.
//
// Coordinates: design space, origin bottom-left, y up. Rotation is in degrees, clockwise on screen.
// A node's transform in its parent is  T(position) · R(rotation) · S(scaleX, scaleY) · T(−anchor),
// where anchor = anchorPoint × contentSize. With "ignore anchor point for position" (Scene, Layer,
// Menu) the position names the node's lower-left corner instead: T(position + anchor) · R · S · T(−anchor),
// so scaling and rotation still happen about the anchor (the centre for those classes).
//
// Ownership: a parent holds its children; the action manager holds a node while it has actions;
// the scheduler holds it while it has scheduled callbacks. Removing a node (with cleanup, the
// default) stops its actions and callbacks and those of its whole subtree. All of this is safe from
// inside the node's own callbacks and actions.

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Action;
class ActionManager;
class Scheduler;
struct Touch;

constexpr int kNodeTagInvalid = -1;
// Repeat count meaning "until unscheduled" (the scheduler runs a callback repeat + 1 times).
constexpr unsigned int kRepeatForever = UINT_MAX - 1;

using SchedulerFunc = std::function<void(float dt)>;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;
    // Two-phase set-up; subclasses call the base first. Returns false to make create() fail.
    virtual bool init();

    // ---- Tree ------------------------------------------------------------------------------
    // Equal z-orders keep insertion order. A child that already has a parent is not added (logged).
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int localZOrder);
    void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
    // cleanup = true stops the removed subtree's actions and scheduled callbacks.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child among its siblings; it goes after the siblings that have the same z.
    void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return parent_; }
    // Children in draw order (z ascending; equal z in insertion order).
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    template <class T> T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    Node* getChildByName(const std::string& name) const;
    // The root of the tree this node is in (the scene when the node is on screen).
    Node* getRoot();

    // ---- Transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Fraction of the content size (0,0 = lower-left, 0.5,0.5 = centre). Node default (0,0).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the classic getter; use getScaleX/getScaleY when they differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // ---- Appearance ------------------------------------------------------------------------
    // Invisible nodes and their subtrees are not drawn; they keep their box and transform.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Opacity 0–255. When a node cascades opacity, its children's displayed opacity is multiplied
    // by its own displayed opacity (off by default; Menu and MenuItem switch it on).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return localZOrder_; }
    int getZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- Geometry --------------------------------------------------------------------------
    // Axis-aligned box of the content rect (0, 0, width, height) in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // To the root of the tree (design space when the root is the running scene).
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The touch's design-space location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- Lifecycle -------------------------------------------------------------------------
    // onEnter: the node joins the running scene (children first, then this node's actions and
    // callbacks resume). onExit: it leaves (they pause). cleanup: actions and callbacks stop.
    // Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- Drawing ---------------------------------------------------------------------------
    // Draws this node only; `nodeToTarget` maps the node's space to target pixels. Empty for Node.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToTarget);
    // Draws the subtree: children with z < 0, this node, children with z >= 0; invisible subtrees
    // are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToTarget);

    // ---- Actions ---------------------------------------------------------------------------
    // Starts the action on this node and returns it (null in, null out). A node that is not running
    // keeps its actions paused until it enters.
    RefPtr<Action> runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(const RefPtr<Action>& action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- Scheduler -------------------------------------------------------------------------
    // Calls fn every `interval` seconds (0 = every frame), repeat + 1 times in all
    // (kRepeatForever = until unscheduled), the first time after `delay` (or after `interval` when
    // delay is 0). Scheduling a key that is already scheduled keeps its pending time and callback
    // and only changes the interval.
    void schedule(const std::string& key, SchedulerFunc fn, float interval = 0,
                  unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, SchedulerFunc fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every callback and the update of this node (not of its children).
    void unscheduleAllCallbacks();
    void unscheduleAllSelectors() { unscheduleAllCallbacks(); }
    virtual void update(float dt);

    // Pauses or resumes this node's callbacks and actions (not its children's).
    void pause();
    void resume();
    void pauseSchedulerAndActions() { pause(); }
    void resumeSchedulerAndActions() { resume(); }

    // The services this node uses (those of the director current at its construction).
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

protected:
    void markTransformDirty() { transformDirty_ = true; }
    // Called when a child is added or removed (Menu keeps its item list in sync).
    virtual void childAdded(Node*) {}
    virtual void childRemoved(Node*) {}

private:
    void insertChildSorted(const RefPtr<Node>& child);
    void detachChild(size_t index, bool cleanup);

    // What actions write every frame comes first, next to the vtable pointer: one cache line.
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool ignoreAnchorForPosition_ = false;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    Vec2 anchor_;
    Size contentSize_;
    mutable AffineTransform transform_;
    int localZOrder_ = 0;
    int tag_ = kNodeTagInvalid;
    std::string name_;

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
};

} // namespace engine
