/*
 * Holds one posable instance of shared skeleton data. The constructor ties each bone and slot to
 * its setup record by index, then starts from the setup pose. Callers change local bone values,
 * slots or the root placement, and bone world transforms stay stale until updateWorldTransform()
 * runs. Slot attachments point into the skins of the shared data, which data_ keeps alive.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

float Bone::worldRotationX() const {
    // (a, b) is the bone's x axis in skeleton space, so parent rotation and shear are included: a
    // = 0, b = 1 gives 90 degrees.
    return radToDeg(std::atan2(world.b, world.a));
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Needed before setToSetupPose(), which resolves the setup attachments through this skin. Null
    // when the data has no skin of that name.
    defaultSkin_ = data_->findSkin("default");
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
        b.shearX = d.shearX;
        b.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        // Goes by name through the current skin, so the same setup name can give another picture
        // after a skin change.
        setAttachment(static_cast<int>(i), slots_[i].data->attachment);
    }
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // Slots still point at attachments of the previous skin, so they are resolved again. This also
    // resets slot colours and drops attachments set since the setup pose.
    setSlotsToSetupPose();
    return true;
}

const RegionAttachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (skin_) {
        if (const RegionAttachment* a = skin_->find(slot, name)) return a;
    }
    return defaultSkin_ ? defaultSkin_->find(slot, name) : nullptr;
}

void Skeleton::setAttachment(int slot, const std::string& name) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    slots_[static_cast<size_t>(slot)].attachment = name.empty() ? nullptr : getAttachment(slot, name);
}

void Skeleton::updateWorldTransform() {
    // Scale applies before translation, so the position itself is not scaled: position x 10 and
    // scale 2 put a root bone with x 5 at 20.
    const AffineTransform root =
        AffineTransform::translation(position_.x, position_.y) * AffineTransform::scaling(scaleX_, scaleY_);
    for (Bone& b : bones_) {
        // Columns: the bone's x axis (rotation + shearX) and y axis (rotation + 90 + shearY), scaled.
        const float rx = degToRad(b.rotation + b.shearX);
        // Without rotation or shear this is 90 degrees, which makes the y axis (0, scaleY).
        const float ry = degToRad(b.rotation + 90 + b.shearY);
        const AffineTransform local{std::cos(rx) * b.scaleX,
                                    std::sin(rx) * b.scaleX,
                                    std::cos(ry) * b.scaleY,
                                    std::sin(ry) * b.scaleY,
                                    b.x,
                                    b.y};
        const int parent = b.data->parent;
        // Bones come parent first, so the parent's world transform is already current.
        b.world = (parent < 0 ? root : bones_[static_cast<size_t>(parent)].world) * local;
    }
}

} // namespace engine
