#pragma once
// One posable instance of shared skeleton data: bone transforms, slot colours and attachments.

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // Bone space to skeleton space (y up), valid after updateWorldTransform().
    AffineTransform world;

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    // Degrees counter-clockwise of the bone's x axis in skeleton space.
    float worldRotationX() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const RegionAttachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Skin attachments are looked up first, then the default skin's. False for an unknown skin.
    bool setSkin(const std::string& name);
    const RegionAttachment* getAttachment(int slot, const std::string& name) const;
    // Empty name clears the slot. An unknown name leaves the slot empty too.
    void setAttachment(int slot, const std::string& name);

    // The root's placement: position, then uniform or per-axis scale.
    void setPosition(Vec2 p) { position_ = p; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    Color4F color;

    void updateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    const Skin* defaultSkin_ = nullptr;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
};

} // namespace engine
