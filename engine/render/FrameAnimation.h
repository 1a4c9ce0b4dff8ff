#pragma once
// Frame animation (named apart from the skeletal runtime's animations): pictures shown one after another on a
// sprite, each for `delayPerUnit` seconds, `loops` times over. Pictures come through TextureCache::current();
// a missing one shows as an empty frame (logged once by the cache).

#include "engine/actions/ActionInterval.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;

class FrameAnimation : public Ref {
public:
    static RefPtr<FrameAnimation> create();
    static RefPtr<FrameAnimation> create(const std::vector<std::string>& pictureNames, float delayPerUnit,
                                         unsigned int loops = 1);

    void addSpriteFrameWithFileName(const std::string& pictureName);
    void addFrame(const RefPtr<Texture>& texture) { frames_.push_back(texture); }
    const std::vector<RefPtr<Texture>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    // Put the sprite's picture back when the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // frames × delay × loops.
    float getDuration() const;

private:
    std::vector<RefPtr<Texture>> frames_;
    float delay_ = 0;
    unsigned int loops_ = 1;
    bool restore_ = false;
};

// Runs an animation on a Sprite (on other nodes it only takes its time).
class Animate : public ActionInterval {
    VELMORA_ACTION_TYPED(Animate, Animate)
public:
    static RefPtr<Animate> create(const RefPtr<FrameAnimation>& animation);
    bool initWithAnimation(const RefPtr<FrameAnimation>& animation);
    FrameAnimation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    RefPtr<Action> cloneAction() const override;
    // The frames in the opposite order.
    RefPtr<Action> reverseAction() const override;

    RefPtr<FrameAnimation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<Texture> originalTexture_;
    Rect originalRect_;
    int shown_ = -1;
};

} // namespace engine
