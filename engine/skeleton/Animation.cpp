/*
 * Samples the timelines of an animation at one time and writes the results straight into the
 * skeleton's bones, slot colours and attachments. A timeline whose first key is still ahead writes
 * nothing, so its target keeps whatever pose it had before the call; jumping back in time needs
 * the setup pose restored first.
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace engine {

bool CurveTimeline::valuesAt(float time, std::array<float, 4>& out) const {
    if (frames.empty() || time < frames.front().time) return false;
    // At or past the last key its values hold. This also keeps `next` below from being the end
    // iterator.
    if (time >= frames.back().time) {
        out = frames.back().values;
        return true;
    }
    // First keyframe after `time`; the one before it starts the segment.
    auto next = std::upper_bound(frames.begin(), frames.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // Here a.time <= time < b.time, so the segment has a length above zero even when two keys
    // share a time.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    for (int c = 0; c < components; ++c) {
        size_t i = static_cast<size_t>(c);
        out[i] = a.curves[i].evaluate(time, a.time, a.values[i], b.time, b.values[i]);
    }
    return true;
}

void Animation::apply(Skeleton& skeleton, float time) const {
    std::array<float, 4> v{};
    for (const CurveTimeline& tl : curves) {
        if (!tl.valuesAt(time, v)) continue;
        // Handled before the bone lookup because `target` is a slot index here.
        if (tl.type == CurveTimeline::Type::SlotColor) {
            Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
            slot.color = {v[0], v[1], v[2], v[3]};
            continue;
        }
        Bone& bone = skeleton.bones()[static_cast<size_t>(tl.target)];
        const BoneData& setup = *bone.data;
        switch (tl.type) {
        case CurveTimeline::Type::Rotate:
            // Built from the setup pose, not the current one, so repeated calls don't add up:
            // setup 30 and key 15 give 45 each time.
            bone.rotation = setup.rotation + v[0];
            break;
        case CurveTimeline::Type::Translate:
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
            break;
        case CurveTimeline::Type::Scale:
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
            break;
        case CurveTimeline::Type::Shear:
            bone.shearX = setup.shearX + v[0];
            bone.shearY = setup.shearY + v[1];
            break;
        case CurveTimeline::Type::SlotColor:
            break;
        }
    }
    for (const AttachmentTimeline& tl : attachments) {
        if (tl.frames.empty() || time < tl.frames.front().time) continue;
        auto next = std::upper_bound(tl.frames.begin(), tl.frames.end(), time,
                                     [](float t, const AttachmentKeyframe& k) { return t < k.time; });
        // An attachment holds until the next key, and the last one holds for good.
        const AttachmentKeyframe& key = *(next - 1);
        skeleton.setAttachment(tl.slot, key.name ? *key.name : std::string());
    }
}

} // namespace engine
