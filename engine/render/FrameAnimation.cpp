/*
 * Plays a list of textures on a sprite over time. FrameAnimation holds the frames, the delay and
 * the loop count; Animate takes its duration from them at init, and update turns progress into a
 * frame index and touches the sprite only when that index changes. Starting saves the sprite's
 * texture and rectangle, and stopping can put them back.
 */
#include "engine/render/FrameAnimation.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<FrameAnimation> FrameAnimation::create() {
    return makeRef<FrameAnimation>();
}

RefPtr<FrameAnimation> FrameAnimation::create(const std::vector<std::string>& pictureNames,
                                              float delayPerUnit, unsigned int loops) {
    auto animation = create();
    for (const auto& name : pictureNames)
        animation->addSpriteFrameWithFileName(name);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void FrameAnimation::addSpriteFrameWithFileName(const std::string& pictureName) {
    TextureCache* cache = TextureCache::current();
    // Without a cache a null frame is still stored, so the list keeps its length and timing.
    frames_.push_back(cache ? cache->addImage(pictureName) : nullptr);
}

float FrameAnimation::getDuration() const {
    // Four frames at 0.25 with two loops last 2. Zero loops give a duration of 0.
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
}

RefPtr<Animate> Animate::create(const RefPtr<FrameAnimation>& animation) {
    auto action = makeRef<Animate>();
    return action->initWithAnimation(animation) ? action : nullptr;
}

bool Animate::initWithAnimation(const RefPtr<FrameAnimation>& animation) {
    if (!animation) return false;
    animation_ = animation;
    // The duration is worked out once, here, while update reads the frames and loops afresh; set
    // up the animation before making the action.
    return ActionInterval::initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target that is not a Sprite; update and stop then leave it alone.
    sprite_ = dynamic_cast<Sprite*>(target);
    // No frame has index -1, so the first update sets a texture even for frame 0.
    shown_ = -1;
    if (sprite_) {
        originalTexture_ = sprite_->getTexture();
        originalRect_ = sprite_->getTextureRect();
    }
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const auto count = static_cast<int>(frames.size());
    // The end is handled apart because the modulo below would wrap a finished run back to frame 0.
    int index = count - 1;
    if (t < 1) {
        // Frame i of the run starts at i × delay; the small bias keeps a step that lands on a
        // frame start on that frame despite float rounding.
        double units = static_cast<double>(count) * std::max(1u, animation_->getLoops());
        // Four frames and two loops make 8 units: t = 0.625 gives 5, and 5 % 4 shows frame 1 of
        // the second loop.
        auto shown = static_cast<long long>(std::floor(std::max(0.0f, t) * units + 1e-4));
        index = static_cast<int>(shown % count);
    }
    if (index == shown_) return;
    shown_ = index;
    sprite_->setTexture(frames[static_cast<size_t>(index)]);
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setTexture(originalTexture_);
        sprite_->setTextureRect(originalTexture_ ? originalRect_ : Rect());
    }
    // With the sprite cleared, a later update or second stop changes no texture. `animation_` is
    // kept.
    sprite_ = nullptr;
    originalTexture_.reset();
    ActionInterval::stop();
}

RefPtr<Action> Animate::cloneAction() const {
    // The clone shares this FrameAnimation, so a change to it reaches both actions.
    return create(animation_);
}

RefPtr<Action> Animate::reverseAction() const {
    // The reversed order goes into a new FrameAnimation, because the current one may be shared
    // with clones.
    auto reversed = FrameAnimation::create();
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed->addFrame(*it);
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

} // namespace engine
