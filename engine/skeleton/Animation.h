#pragma once
// Keyframed timelines of one animation, applied to a skeleton's pose at a given time.

#include "engine/skeleton/Curve.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

struct Keyframe {
    float time = 0;
    std::array<float, 4> values{};
    std::array<Curve, 4> curves{}; // towards the next keyframe, one per value component
};

// Bone timelines hold offsets from the setup pose (scale: multipliers of it); the colour timeline
// holds the slot colour itself.
struct CurveTimeline {
    enum class Type { Rotate, Translate, Scale, Shear, SlotColor };
    Type type = Type::Rotate;
    int target = 0; // bone or slot index
    int components = 1;
    std::vector<Keyframe> frames; // ascending time

    // Values at `time`; false before the first keyframe (the setup pose holds then).
    bool valuesAt(float time, std::array<float, 4>& out) const;
};

struct AttachmentKeyframe {
    float time = 0;
    std::optional<std::string> name; // none = no attachment shown
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKeyframe> frames;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;

    void apply(Skeleton& skeleton, float time) const;
};

} // namespace engine
