/*
 * Turns the JSON of one animation into bone, slot colour and attachment timelines. Bone and slot
 * names are resolved to indices through the skeleton data, so that data must be filled in first.
 * Each curve timeline is built in passes: keys are read, older rotations are unwrapped, then
 * curves that depend on the following key are finished. Malformed input and unknown bones or slots
 * throw FormatError, while unsupported kinds of timeline are only noted and left out.
 */
#include "engine/skeleton/AnimationJson.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::skeleton_json {

namespace {

// A curve as written: absolute (4.x) curves are final; normalised ones wait for the next key.
struct PendingCurve {
    // Control points in the order cx1, cy1, cx2, cy2. Left empty for a missing, stepped or
    // absolute curve, which needs no second pass.
    std::optional<std::array<float, 4>> normalised;
};

float arrayNumber(const Json& arr, size_t i) {
    if (i >= arr.size() || !arr[i].is_number())
        throw FormatError("a \"curve\" array is too short or not numeric");
    return arr[i].get<float>();
}

// Reads the "curve" of a keyframe into `key.curves` or `pending`.
void readCurve(const Json& frame, int components, Version version, Keyframe& key, PendingCurve& pending) {
    const Json& curve = member(frame, "curve");
    // Without a "curve" the key keeps the default Curve for each component.
    if (curve.is_null()) return;
    if (curve.is_string()) {
        if (curve.get<std::string>() != "stepped")
            throw FormatError("unknown curve \"" + curve.get<std::string>() + "\"");
        key.curves.fill(Curve::stepped());
        return;
    }
    if (curve.is_number()) { // 3.8: cx1 here, cy1, cx2, cy2 in "c2", "c3", "c4"
        // Absent control points fall back to defaults, so "curve": 0.25 alone gives (0.25, 0, 1,
        // 1).
        pending.normalised = std::array<float, 4>{curve.get<float>(), number(frame, "c2", 0),
                                                  number(frame, "c3", 1), number(frame, "c4", 1)};
        return;
    }
    if (!curve.is_array()) throw FormatError("\"curve\" has an unknown form");
    if (version.major >= 4) { // four absolute numbers per value component
        for (int c = 0; c < components; ++c) {
            // Each component owns four numbers in a row: for a translate, x reads indices 0 to 3
            // and y reads 4 to 7. An array with fewer than components × 4 numbers throws.
            size_t b = static_cast<size_t>(c) * 4;
            key.curves[static_cast<size_t>(c)] =
                Curve::bezier(arrayNumber(curve, b), arrayNumber(curve, b + 1), arrayNumber(curve, b + 2),
                              arrayNumber(curve, b + 3));
        }
        return;
    }
    // Before version 4 a single set of four numbers serves all components of the key.
    pending.normalised = std::array<float, 4>{arrayNumber(curve, 0), arrayNumber(curve, 1),
                                              arrayNumber(curve, 2), arrayNumber(curve, 3)};
}

// Turns a key-to-key rotation change into the shorter way round, as 3.x players do.
float shortestTurn(float delta) {
    // Takes off the nearest whole number of turns, leaving a change between -180 and 180: -340 /
    // 360 rounds to -1, which gives 20.
    return delta - 360.0f * std::round(delta / 360.0f);
}

using ValueReader = std::array<float, 4> (*)(const Json& frame);

std::array<float, 4> rotateValues(const Json& f) {
    const Json& value = member(f, "value");
    // The angle may be under "value" or "angle"; "value" wins when both are present, and a key
    // with neither means no offset.
    return {value.is_null() ? number(f, "angle", 0) : number(f, "value", 0), 0, 0, 0};
}
std::array<float, 4> offsetValues(const Json& f) {
    return {number(f, "x", 0), number(f, "y", 0), 0, 0};
}
std::array<float, 4> scaleValues(const Json& f) {
    // Scale keys multiply the setup scale, so a missing axis must read as 1 to leave it unchanged.
    return {number(f, "x", 1), number(f, "y", 1), 0, 0};
}
std::array<float, 4> colorValues(const Json& f) {
    Color4F c = hexColor(text(f, "color", "ffffffff"));
    return {c.r, c.g, c.b, c.a};
}

// Keys stay in file order and are not sorted; CurveTimeline::valuesAt searches them by halves, so
// they must already be in ascending time. `pending` runs parallel to `tl.frames`, one entry per
// key.
CurveTimeline readCurveTimeline(const Json& frames, CurveTimeline::Type type, int target, int components,
                                ValueReader values, Version version) {
    if (!frames.is_array()) throw FormatError("a timeline is not an array of keyframes");
    CurveTimeline tl;
    tl.type = type;
    tl.target = target;
    tl.components = components;
    std::vector<PendingCurve> pending;
    for (const Json& f : frames) {
        if (!f.is_object()) throw FormatError("a keyframe is not an object");
        Keyframe key;
        key.time = number(f, "time", 0);
        key.values = values(f);
        PendingCurve p;
        readCurve(f, components, version, key, p);
        tl.frames.push_back(key);
        pending.push_back(p);
    }
    // Must come before the curves are finished below, because those are scaled to the values of
    // both keys.
    if (type == CurveTimeline::Type::Rotate && version.major < 4) {
        for (size_t i = 1; i < tl.frames.size(); ++i) {
            float prev = tl.frames[i - 1].values[0];
            // Each key is measured from the already unwrapped one before it, so turns carry
            // forward: 170, -170, -100 becomes 170, 190, 260. The stored angles may therefore pass
            // 180.
            tl.frames[i].values[0] = prev + shortestTurn(tl.frames[i].values[0] - prev);
        }
    }
    // Stops one short of the end: the last key has no following key to scale its curve to, and
    // valuesAt never evaluates that curve. The unsigned `i + 1 < size` form also copes with an
    // empty timeline.
    for (size_t i = 0; i + 1 < tl.frames.size(); ++i) {
        if (!pending[i].normalised) continue;
        const auto& n = *pending[i].normalised;
        Keyframe& a = tl.frames[i];
        const Keyframe& b = tl.frames[i + 1];
        for (size_t c = 0; c < static_cast<size_t>(components); ++c)
            a.curves[c] =
                Curve::normalisedBezier(n[0], n[1], n[2], n[3], a.time, a.values[c], b.time, b.values[c]);
    }
    return tl;
}

AttachmentTimeline readAttachmentTimeline(const Json& frames, int slot) {
    if (!frames.is_array()) throw FormatError("an attachment timeline is not an array");
    AttachmentTimeline tl;
    tl.slot = slot;
    for (const Json& f : frames) {
        AttachmentKeyframe key;
        key.time = number(f, "time", 0);
        const Json& name = member(f, "name");
        // A null or missing name leaves the optional empty, which is kept as a key of its own
        // because it hides the attachment from that time on.
        if (name.is_string()) key.name = name.get<std::string>();
        tl.frames.push_back(key);
    }
    return tl;
}

// Latest "time" anywhere below `json`: skipped timelines still count towards the duration.
float latestTime(const Json& json) {
    // Starting from 0 gives an animation without keys a duration of 0.
    float latest = 0;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Only a numeric "time" counts as a key time. A bone that happens to be called "time"
            // holds an object, so it is searched like the rest.
            if (it.key() == "time" && it->is_number())
                latest = std::max(latest, it->get<float>());
            else
                latest = std::max(latest, latestTime(*it));
        }
    } else if (json.is_array()) {
        for (const Json& item : json)
            latest = std::max(latest, latestTime(item));
    }
    return latest;
}

void readBoneTimelines(const Json& bones, const SkeletonData& data, Version version, Animation& anim,
                       SkipNotes& notes) {
    if (!bones.is_object()) throw FormatError("animation \"bones\" is not an object");
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        // An unknown bone rejects the whole animation, since a timeline needs a valid index for
        // Animation::apply to use.
        int bone = data.findBone(it.key());
        if (bone < 0)
            throw FormatError("animation \"" + anim.name + "\" keys unknown bone \"" + it.key() + "\"");
        if (!it->is_object()) throw FormatError("bone timelines of \"" + it.key() + "\" are not an object");
        for (auto tl = it->begin(); tl != it->end(); ++tl) {
            // The kind fixes the component count and the value reader together; they must agree,
            // as the count decides how many values get curves. Shear shares the offset reader
            // because both of its axes default to 0.
            const std::string& kind = tl.key();
            if (kind == "rotate")
                anim.curves.push_back(
                    readCurveTimeline(*tl, CurveTimeline::Type::Rotate, bone, 1, rotateValues, version));
            else if (kind == "translate")
                anim.curves.push_back(
                    readCurveTimeline(*tl, CurveTimeline::Type::Translate, bone, 2, offsetValues, version));
            else if (kind == "scale")
                anim.curves.push_back(
                    readCurveTimeline(*tl, CurveTimeline::Type::Scale, bone, 2, scaleValues, version));
            else if (kind == "shear")
                anim.curves.push_back(
                    readCurveTimeline(*tl, CurveTimeline::Type::Shear, bone, 2, offsetValues, version));
            else
                notes.add("bone timeline \"" + kind + "\"");
        }
    }
}

void readSlotTimelines(const Json& slots, const SkeletonData& data, Version version, Animation& anim,
                       SkipNotes& notes) {
    if (!slots.is_object()) throw FormatError("animation \"slots\" is not an object");
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        int slot = data.findSlot(it.key());
        if (slot < 0)
            throw FormatError("animation \"" + anim.name + "\" keys unknown slot \"" + it.key() + "\"");
        if (!it->is_object()) throw FormatError("slot timelines of \"" + it.key() + "\" are not an object");
        for (auto tl = it->begin(); tl != it->end(); ++tl) {
            // Both colour spellings go through the same reader with four components, so an
            // absolute curve here needs 16 numbers.
            const std::string& kind = tl.key();
            if (kind == "attachment")
                anim.attachments.push_back(readAttachmentTimeline(*tl, slot));
            else if (kind == "color" || kind == "rgba")
                anim.curves.push_back(
                    readCurveTimeline(*tl, CurveTimeline::Type::SlotColor, slot, 4, colorValues, version));
            else
                notes.add("slot timeline \"" + kind + "\"");
        }
    }
}

} // namespace

Animation readAnimation(const Json& json, const std::string& name, const SkeletonData& data, Version version,
                        SkipNotes& notes) {
    if (!json.is_object()) throw FormatError("animation \"" + name + "\" is not an object");
    Animation anim;
    anim.name = name;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "bones")
            readBoneTimelines(*it, data, version, anim, notes);
        else if (it.key() == "slots")
            readSlotTimelines(*it, data, version, anim, notes);
        else
            notes.add("animation part \"" + it.key() + "\"");
    }
    // Measured on the raw JSON rather than on `anim`: if the bone keys end at 1 and a skipped part
    // has a key at 1.5, the duration is 1.5.
    anim.duration = latestTime(json);
    return anim;
}

} // namespace engine::skeleton_json
