/*
 * Keeps the scene tree: parents own their children through counted references, while children
 * point back with a bare pointer. Each child list is sorted by z order, which visit() relies on to
 * draw negative z behind the node and the rest in front. Setters only mark the transform dirty,
 * and it is rebuilt when next asked for. Entering a running tree resumes a node's actions and
 * scheduled callbacks, leaving pauses them, and cleanup() removes them for good.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Node> Node::create() { return createWithInit<Node>(); }

Node::Node() {
    // Both managers are picked up once, here. A node made with no current director keeps null ones
    // for life, so its action and schedule calls do nothing or only log.
    if (Director* d = Director::current()) {
        scheduler_ = d->getScheduler();
        actionManager_ = d->getActionManager();
    }
}

Node::~Node() {
    // A child may outlive its parent when someone else holds a reference; its back pointer must
    // not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

bool Node::init() { return true; }

// ---- Tree ----------------------------------------------------------------------------------

void Node::addChild(const RefPtr<Node>& child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(const RefPtr<Node>& child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kNodeTagInvalid);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_ || child.get() == this) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // Adding an ancestor would close a loop in the tree: walks up through parent_ would not end,
    // and the counted references would keep the loop alive.
    for (Node* p = parent_; p; p = p->parent_) {
        if (p == child.get()) {
            log("Node::addChild: a node cannot be added below itself; ignored");
            return;
        }
    }
    // The z order has to be set before insertChildSorted(), which reads it to find the place.
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->parent_ = this;
    child->markTransformDirty();
    insertChildSorted(child);
    childAdded(child.get());
    // Under a running parent the child catches up at once with both enter steps; otherwise it
    // waits for the parent's onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChildSorted(const RefPtr<Node>& child) {
    // After every sibling with the same z: equal z keeps insertion order.
    auto it = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                               [](int z, const RefPtr<Node>& n) { return z < n->localZOrder_; });
    // With siblings at z -1, 0, 0, 2, a new child at z 0 goes in at index 3.
    children_.insert(it, child);
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // keeps it alive through onExit/cleanup
    // The exit calls run while parent_ is still set and the child is still listed, so overrides
    // can reach their parent.
    if (running_ || child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit overrides may have reordered or removed children: find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Not found means an override already removed the child, and childRemoved() must not be called
    // a second time.
    if (it != children_.end()) {
        child->parent_ = nullptr;
        children_.erase(it);
        childRemoved(child.get());
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
    else log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // Emptying the list first means overrides that add or remove children work on a fresh list and
    // cannot upset this loop. Children added meanwhile stay.
    old.swap(children_);
    for (auto& c : old) {
        if (running_ || c->running_) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
        childRemoved(c.get());
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, so this one keeps the child alive between erase and
    // insert. The move triggers no enter or exit calls.
    RefPtr<Node> keep(child);
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it == children_.end()) return;
    children_.erase(it);
    child->localZOrder_ = localZOrder;
    insertChildSorted(keep);
}

void Node::setLocalZOrder(int z) {
    // A parented node has to go through its parent; changing the number alone would leave the
    // sibling list out of order.
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// ---- Transform -----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        Vec2 ap = getAnchorPointInPoints();
        float x = position_.x, y = position_.y;
        // Adding the anchor offset cancels the one subtracted below, so an unscaled, unrotated
        // node has its origin at position_. Scale and rotation still turn about the anchor.
        if (ignoreAnchorForPosition_) {
            x += ap.x;
            y += ap.y;
        }
        float cs = 1, sn = 0;
        if (rotation_ != 0) {
            float r = degToRad(rotation_);
            cs = std::cos(r);
            sn = std::sin(r);
        }
        // T(x, y) · R(clockwise) · S · T(−anchor)
        AffineTransform t;
        // Size 100 × 40, centred anchor, position (200, 100), rotation 90: the anchor offset is
        // (50, 20) and a, b, c, d are 0, -1, 1, 0. Then tx = 200 - 20 = 180 and ty = 100 + 50 =
        // 150, which maps the anchor offset back to (200, 100).
        t.a = cs * scaleX_;
        t.b = -sn * scaleX_;
        t.c = sn * scaleY_;
        t.d = cs * scaleY_;
        t.tx = x - (t.a * ap.x + t.c * ap.y);
        t.ty = y - (t.b * ap.x + t.d * ap.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    // The result is in the parent's space, not the world's.
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor rather than the origin: in a 100 × 40 node with a centred anchor,
    // node point (60, 20) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->location) : Vec2{};
}

// ---- Appearance ----------------------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not the child's. The recursion climbs until a parent does not
    // cascade, so opacity above that point has no effect here.
    if (parent_ && parent_->cascadeOpacity_) {
        unsigned p = parent_->getDisplayedOpacity();
        // Adding 127 rounds to the nearest step: 128 under 128 gives (16384 + 127) / 255 = 64, and
        // 255 leaves the other factor unchanged.
        return static_cast<uint8_t>((opacity_ * p + 127) / 255);
    }
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        auto mul = [](unsigned a, unsigned b) { return static_cast<unsigned char>((a * b + 127) / 255); };
        return {mul(color_.r, p.r), mul(color_.g, p.g), mul(color_.b, p.b)};
    }
    return color_;
}

// ---- Lifecycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // The loop runs over a copy because overrides may change children_; the copied references also
    // keep removed nodes alive. The checks skip children that have left or have already entered.
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
    // Set after the children have entered, so during their onEnter() this node still reports that
    // it is not running.
    running_ = true;
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // The reverse of entering: the node pauses and stops running before its children are told.
    pause();
    running_ = false;
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    // Unlike pause(), this discards the actions and callbacks, so a node that is to be added again
    // with them intact must be removed with cleanup false.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->cleanup();
}

// ---- Drawing -------------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    if (!visible_) return;
    AffineTransform t = parentToTarget * nodeToParentTransform();
    size_t i = 0, n = children_.size();
    // With children at z -1, 0 and 3 the order is -1, this node, 0, 3. A hidden node returns
    // above, so its whole subtree is skipped.
    for (; i < n && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, t);
    draw(renderer, t);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, t);
}

// ---- Actions -------------------------------------------------------------------------------

RefPtr<Action> Node::runAction(const RefPtr<Action>& action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    if (!actionManager_) {
        log("Node::runAction: no director was current when the node was made; ignored");
        return action;
    }
    // The last argument starts the action paused when the node is not running; resume() in
    // onEnter() then sets it going.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (actionManager_) actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(const RefPtr<Action>& action) {
    if (actionManager_ && action) actionManager_->removeAction(action.get());
}

void Node::stopActionByTag(int tag) {
    if (actionManager_) actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (actionManager_) actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_ ? actionManager_->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_ ? actionManager_->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- Scheduler -----------------------------------------------------------------------------

void Node::schedule(const std::string& key, SchedulerFunc fn, float interval, unsigned int repeat, float delay) {
    if (!scheduler_) {
        log("Node::schedule: no director was current when the node was made; ignored");
        return;
    }
    // Also starts paused outside a running scene. The node and key together identify the entry for
    // unschedule() and isScheduled().
    scheduler_->schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, SchedulerFunc fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (scheduler_) scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const { return scheduler_ && scheduler_->isScheduled(key, this); }

void Node::scheduleUpdateWithPriority(int priority) {
    if (!scheduler_) return;
    // The lambda holds a bare pointer and does not keep the node alive; cleanup() drops it through
    // unscheduleAllCallbacks().
    scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    if (scheduler_) scheduler_->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    if (scheduler_) scheduler_->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// Acts on this node alone; children are paused by their own onExit().
void Node::pause() {
    if (scheduler_) scheduler_->pauseTarget(this);
    if (actionManager_) actionManager_->pauseTarget(this);
}

void Node::resume() {
    if (scheduler_) scheduler_->resumeTarget(this);
    if (actionManager_) actionManager_->resumeTarget(this);
}

} // namespace engine
