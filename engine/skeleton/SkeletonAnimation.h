#pragma once
// A skeleton on screen: poses from an animation state every frame and draws its region attachments
// as textured quads from the atlas pages. Files that cannot be read give an empty node (logged)
// that draws nothing.

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SkeletonAnimation : public Node {
public:
    using Listener = std::function<void(const AnimationEvent&)>;

    // Through SkeletonDataCache::current(): the same files give the same shared data.
    static RefPtr<SkeletonAnimation> createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                    float scale = 1);
    // Null data gives an empty node.
    static RefPtr<SkeletonAnimation> createWithData(std::shared_ptr<const SkeletonData> data,
                                                    float scale = 1);

    bool initWithData(std::shared_ptr<const SkeletonData> data, float scale);

    bool isEmpty() const { return !skeleton_; }
    std::shared_ptr<const SkeletonData> getData() const;

    // Unknown names: logged, nothing changes (false).
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    void setTimeScale(float scale) { state_.setTimeScale(scale); }
    float getTimeScale() const { return state_.getTimeScale(); }
    bool setSkin(const std::string& name);
    void setToSetupPose();

    void setStartListener(Listener l) { start_ = std::move(l); }
    void setCompleteListener(Listener l) { complete_ = std::move(l); }
    void setEndListener(Listener l) { end_ = std::move(l); }

    // Null when empty.
    Skeleton* getSkeleton() { return skeleton_ ? &*skeleton_ : nullptr; }
    AnimationState& getState() { return state_; }
    Bone* findBone(const std::string& name) { return skeleton_ ? skeleton_->findBone(name) : nullptr; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

private:
    void pose();
    Texture* pageTexture(int page);

    std::optional<Skeleton> skeleton_;
    AnimationState state_{nullptr};
    Listener start_, complete_, end_;
    std::vector<std::optional<RefPtr<Texture>>> pages_; // resolved on first use
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
