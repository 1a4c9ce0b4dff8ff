/*
 * Turns fixed tables for two characters into Spine skeleton JSON and atlas text. Each request
 * looks the character up by name and builds its tables afresh, so nothing is kept between calls.
 * The JSON path joins bones, slots, attachments and a shared animation list, taking picture sizes
 * from the region table; the atlas path packs those regions into a page and prints their places.
 * Both choose the 3.8 or 4.x form by the start of the format string. The tables are linked by
 * name, so a renamed bone, slot or region must change wherever it is mentioned.
 */
#include "tools/assetgen/Skeletons.h"

#include "tools/assetgen/Recipes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace assetgen {

namespace {

using ojson = nlohmann::ordered_json;

// The position is relative to the parent, with y pointing up. Bones have no rotation at rest, so
// offsets simply add up: the doctor's head sits at y = 235 + 0 + 215 = 450. List a parent before
// its children, as loaders look it up while reading.
struct Bone {
    std::string name, parent;
    double x = 0, y = 0, length = 0;
};
// `attachment` is the picture shown at rest and must name an Attachment of the same slot. The
// order of the slots is the drawing order, back to front.
struct Slot {
    std::string name, bone, attachment;
};
// Slots and animations refer to `name`; `region` is the picture in the atlas. x and y place the
// picture's centre relative to the slot's bone.
struct Attachment {
    std::string slot, name, region;
    double x = 0, y = 0;
};
// Each attachment's region needs an entry in `regions`, because skeleton_json reads the picture
// size there. Both characters play the same animations, so both need every bone, slot and
// attachment name that animations() uses.
struct Character {
    std::string prefix; // region name prefix
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Attachment> attachments;
    std::vector<Region> regions;
    double width = 0, height = 0;
};

Character doctor() {
    Character c;
    c.prefix = "dr_";
    c.width = 300;
    c.height = 680;
    // The torso and both legs hang from the hip, so moving that one bone moves the whole figure,
    // as the Happy jump does.
    c.bones = {
        {"root", "", 0, 0, 0},          {"hip", "root", 150, 235, 0},      {"torso", "hip", 0, 0, 200},
        {"head", "torso", 0, 215, 180}, {"eyes", "head", 0, 92, 0},        {"brows", "head", 0, 122, 0},
        {"mouth", "head", 0, 48, 0},    {"arm_l", "torso", -80, 200, 180}, {"arm_r", "torso", 80, 200, 180},
        {"leg_l", "hip", -38, 0, 230},  {"leg_r", "hip", 38, 0, 230}};
    // The legs come first so that the coat covers their tops; eyes, brows and mouth follow the
    // head they lie on.
    c.slots = {{"leg_l", "leg_l", "leg"},        {"leg_r", "leg_r", "leg"},     {"body", "torso", "body"},
               {"arm_l", "arm_l", "arm"},        {"arm_r", "arm_r", "arm"},     {"head", "head", "head"},
               {"cap", "head", "cap"},           {"eyes", "eyes", "eyes_open"}, {"brows", "brows", "brows"},
               {"mouth", "mouth", "mouth_smile"}};
    // The offsets make the parts meet: the leg's centre is at 235 - 115 = 120 and its picture is
    // 240 high, so it spans 0 to 240, from the ground to just above the hip joint at 235.
    c.attachments = {{"leg_l", "leg", "dr_leg", 0, -115},
                     {"leg_r", "leg", "dr_leg", 0, -115},
                     {"body", "body", "dr_body", 0, 110},
                     {"arm_l", "arm", "dr_arm", 0, -88},
                     {"arm_r", "arm", "dr_arm", 0, -88},
                     {"head", "head", "dr_head", 0, 95},
                     {"cap", "cap", "dr_cap", 0, 185},
                     {"eyes", "eyes_open", "dr_eyes_open", 0, 0},
                     {"eyes", "eyes_closed", "dr_eyes_closed", 0, 0},
                     {"brows", "brows", "dr_brows", 0, 0},
                     {"mouth", "mouth_smile", "dr_mouth_smile", 0, 0},
                     {"mouth", "mouth_happy", "dr_mouth_happy", 0, 0}};
    // Sizes are those of the upright picture, even when it is stored turned: the 56 by 200 arm
    // takes 200 by 56 in the page. Left and right limbs share a region, so it is packed once.
    c.regions = {{"dr_leg", 64, 240, "skel:leg"},
                 {"dr_body", 210, 250, "skel:coat"},
                 {"dr_arm", 56, 200, "skel:arm_coat", true},
                 {"dr_head", 190, 200, "skel:head_doctor"},
                 {"dr_cap", 180, 80, "skel:cap"},
                 {"dr_eyes_open", 120, 44, "skel:eyes_open"},
                 {"dr_eyes_closed", 120, 44, "skel:eyes_closed"},
                 {"dr_brows", 130, 28, "skel:brows"},
                 {"dr_mouth_smile", 64, 30, "skel:mouth_smile"},
                 {"dr_mouth_happy", 64, 40, "skel:mouth_happy"}};
    return c;
}

Character patient() {
    Character c;
    c.prefix = "ch_";
    c.width = 280;
    c.height = 505;
    // The bone names match the doctor's, though the proportions differ; this lets one animation
    // list drive both.
    c.bones = {
        {"root", "", 0, 0, 0},          {"hip", "root", 140, 128, 0},      {"torso", "hip", 0, 0, 150},
        {"head", "torso", 0, 160, 190}, {"eyes", "head", 0, 88, 0},        {"brows", "head", 0, 118, 0},
        {"mouth", "head", 0, 45, 0},    {"arm_l", "torso", -72, 150, 140}, {"arm_r", "torso", 72, 150, 140},
        {"leg_l", "hip", -30, 0, 128},  {"leg_r", "hip", 30, 0, 128}};
    // hair_back is first so that it lies behind the whole body, while fringe follows the head and
    // covers its top.
    c.slots = {
        {"hair_back", "head", "hair_back"}, {"leg_l", "leg_l", "leg"},        {"leg_r", "leg_r", "leg"},
        {"body", "torso", "body"},          {"arm_l", "arm_l", "arm"},        {"arm_r", "arm_r", "arm"},
        {"head", "head", "head"},           {"fringe", "head", "fringe"},     {"eyes", "eyes", "eyes_open"},
        {"brows", "brows", "brows"},        {"mouth", "mouth", "mouth_smile"}};
    c.attachments = {{"hair_back", "hair_back", "ch_hair_back", 0, 100},
                     {"leg_l", "leg", "ch_leg", 0, -64},
                     {"leg_r", "leg", "ch_leg", 0, -64},
                     {"body", "body", "ch_body", 0, 85},
                     {"arm_l", "arm", "ch_arm", 0, -65},
                     {"arm_r", "arm", "ch_arm", 0, -65},
                     {"head", "head", "ch_head", 0, 95},
                     {"fringe", "fringe", "ch_fringe", 0, 160},
                     {"eyes", "eyes_open", "ch_eyes_open", 0, 0},
                     {"eyes", "eyes_closed", "ch_eyes_closed", 0, 0},
                     {"brows", "brows", "ch_brows", 0, 0},
                     {"mouth", "mouth_smile", "ch_mouth_smile", 0, 0},
                     {"mouth", "mouth_happy", "ch_mouth_happy", 0, 0}};
    c.regions = {{"ch_leg", 52, 130, "skel:leg_girl"},
                 {"ch_body", 180, 180, "skel:gown"},
                 {"ch_arm", 44, 150, "skel:arm_gown", true},
                 {"ch_hair_back", 230, 230, "skel:hair_back"},
                 {"ch_head", 200, 190, "skel:head_girl"},
                 {"ch_fringe", 210, 90, "skel:fringe"},
                 {"ch_eyes_open", 120, 48, "skel:eyes_open_girl"},
                 {"ch_eyes_closed", 120, 48, "skel:eyes_closed_girl"},
                 {"ch_brows", 120, 24, "skel:brows_girl"},
                 {"ch_mouth_smile", 60, 28, "skel:mouth_smile"},
                 {"ch_mouth_happy", 60, 38, "skel:mouth_happy"}};
    return c;
}

// Leaves `out` untouched when the name is unknown.
bool find_character(const std::string& name, Character& out) {
    if (name == "doctor") {
        out = doctor();
        return true;
    }
    if (name == "patient") {
        out = patient();
        return true;
    }
    return false;
}

// Sets x and y in place. With a page width of 512 the doctor's body, leg and head go to x = 2, 214
// and 280 in the first row; the cap would end at 472 + 180 + 2 = 654, so it opens a row at y = 2 +
// 250 + 2 = 254.
void pack(std::vector<Region>& regions, int page_width) {
    // Shelf packing, tallest first, 2 pixels apart.
    std::vector<Region*> order;
    // Sorting pointers leaves the regions themselves in table order while their places follow the
    // height order.
    for (Region& r : regions)
        order.push_back(&r);
    auto footprint_h = [](const Region* r) { return r->rotated ? r->width : r->height; };
    auto footprint_w = [](const Region* r) { return r->rotated ? r->height : r->width; };
    // A stable sort keeps equal heights in table order, such as the open and closed eyes, so the
    // same input gives the same page each time.
    std::stable_sort(order.begin(), order.end(),
                     [&](Region* a, Region* b) { return footprint_h(a) > footprint_h(b); });
    int x = 2, y = 2, row = 0;
    for (Region* r : order) {
        if (x + footprint_w(r) + 2 > page_width) {
            x = 2;
            y += row + 2;
            row = 0;
        }
        r->x = x;
        r->y = y;
        x += footprint_w(r) + 2;
        row = std::max(row, footprint_h(r));
    }
}

// --- animations, kept format-neutral and written out in either form ---

struct Key {
    double time;
    // Rotate keys hold one value, translate and scale keys two. All keys of a timeline need the
    // same count, since the 4.x curve pairs each value with the next key's.
    std::vector<double> values; // angle, or x and y
    bool bezier = true;         // an ease-in-out curve to the next key
};
struct BoneTimeline {
    std::string bone, type; // rotate, translate, scale
    std::vector<Key> keys;
};
struct AttachmentKey {
    double time;
    std::string name;
};
struct Animation {
    std::string name;
    std::vector<BoneTimeline> bones;
    std::vector<std::pair<std::string, std::vector<AttachmentKey>>> slots;
};

// The last key repeats the first, so the motion loops without a jump. A period of 2 puts the peak
// at 1 second.
std::vector<Key> wave(double period, std::vector<double> rest, std::vector<double> peak) {
    return {{0, rest}, {period / 2, peak}, {period, rest}};
}

std::vector<Animation> animations() {
    std::vector<Animation> list;
    auto idle = [](bool blink) {
        Animation a;
        a.name = blink ? "Idle_Eb" : "Idle";
        // Stretching the torso by 3% also lifts what hangs from it: the head's offset of 215 grows
        // to about 221.
        a.bones = {{"torso", "scale", wave(2, {1, 1}, {1.0, 1.03})},
                   {"head", "rotate", wave(2, {0}, {3})},
                   {"arm_l", "rotate", wave(2, {0}, {-4})},
                   {"arm_r", "rotate", wave(2, {0}, {4})}};
        if (blink) {
            // Attachment keys switch at once, without blending: the eyes stay shut for 0.15
            // seconds, from 1.55 to 1.7.
            a.slots.push_back({"eyes", {{0, "eyes_open"}, {1.55, "eyes_closed"}, {1.7, "eyes_open"}}});
            a.bones.push_back({"brows", "translate", wave(2, {0, 0}, {0, 4})});
        }
        return a;
    };
    auto happy = [](bool blink) {
        Animation a;
        a.name = blink ? "Happy_Eb" : "Happy";
        // The arms hang down at rest and positive angles turn counter-clockwise, so -130 on the
        // left and 130 on the right both swing them outwards and up.
        a.bones = {
            {"hip", "translate", {{0, {0, 0}}, {0.3, {0, 24}}, {0.6, {0, 0}}, {0.9, {0, 18}}, {1.2, {0, 0}}}},
            {"arm_l", "rotate", {{0, {0}}, {0.3, {-130}}, {0.6, {-110}}, {0.9, {-130}}, {1.2, {0}}}},
            {"arm_r", "rotate", {{0, {0}}, {0.3, {130}}, {0.6, {110}}, {0.9, {130}}, {1.2, {0}}}},
            {"head", "rotate", {{0, {0}}, {0.3, {5}}, {0.9, {-5}}, {1.2, {0}}}},
            {"brows", "translate", wave(1.2, {0, 0}, {0, 6})}};
        // The closing key puts the resting mouth back, so the happy one does not remain when the
        // animation ends.
        a.slots.push_back({"mouth", {{0, "mouth_happy"}, {1.2, "mouth_smile"}}});
        if (blink) a.slots.push_back({"eyes", {{0, "eyes_closed"}, {0.9, "eyes_open"}}});
        return a;
    };
    auto look = [](bool left) {
        Animation a;
        double s = left ? 1 : -1;
        a.name = left ? "Look_Left" : "Look_Right";
        // Equal values at 0.3 and 1.2 hold the pose between them. For the left, s = 1 tilts the
        // head by 6 degrees and shifts the eyes by -9; for the right both signs flip.
        a.bones = {
            {"head", "rotate", {{0, {0}}, {0.3, {6 * s}}, {1.2, {6 * s}}, {1.5, {0}}}},
            {"eyes", "translate", {{0, {0, 0}}, {0.3, {-9 * s, 0}}, {1.2, {-9 * s, 0}}, {1.5, {0, 0}}}}};
        return a;
    };
    list.push_back(idle(false));
    list.push_back(idle(true));
    list.push_back(happy(false));
    list.push_back(happy(true));
    list.push_back(look(true));
    list.push_back(look(false));
    return list;
}

// In the 3.8 form the control points are fractions of the step to the next key, here (0.25, 0) and
// (0.75, 1), so one curve serves every value of the key.
ojson curve38(const Key& k, ojson key) {
    if (k.bezier) {
        key["curve"] = 0.25;
        key["c2"] = 0;
        key["c3"] = 0.75;
        key["c4"] = 1;
    }
    return key;
}

// In the 4.x form a key at time 0 leaves its time out, which loaders read as 0, and a rotation is
// called "value" instead of "angle".
ojson bone_keys(const BoneTimeline& t, bool v4) {
    ojson keys = ojson::array();
    for (size_t i = 0; i < t.keys.size(); ++i) {
        const Key& k = t.keys[i];
        ojson key = ojson::object();
        if (!v4 || k.time != 0) key["time"] = k.time;
        if (t.type == "rotate") {
            key[v4 ? "value" : "angle"] = k.values[0];
        } else {
            key["x"] = k.values[0];
            key["y"] = k.values[1];
        }
        // A curve describes the way to the next key, so the last key has none; this check also
        // keeps the i + 1 lookup below in range.
        bool last = i + 1 == t.keys.size();
        if (!last && k.bezier) {
            if (!v4) {
                key = curve38(k, key);
            } else {
                // 4.x: absolute bezier control points (time, value) per value component.
                const Key& n = t.keys[i + 1];
                ojson c = ojson::array();
                for (size_t v = 0; v < k.values.size(); ++v) {
                    // The same ease as curve38 in real units. The head going from 0 at time 0 to 3
                    // at time 1 gives 0.25, 0, 0.75, 3. A key with two values gets eight numbers,
                    // x's four before y's.
                    double dt = n.time - k.time, dv = n.values[v] - k.values[v];
                    c.push_back(k.time + 0.25 * dt);
                    c.push_back(k.values[v]);
                    c.push_back(k.time + 0.75 * dt);
                    c.push_back(k.values[v] + dv);
                }
                key["curve"] = c;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

} // namespace

// The places depend on page_width, so the page picture and the atlas text must be made with the
// same width to agree. Regions come back in table order.
std::vector<Region> atlas_regions(const std::string& character, int page_width) {
    Character c;
    if (!find_character(character, c)) return {};
    pack(c.regions, page_width);
    return c.regions;
}

std::vector<std::string> animation_names() {
    std::vector<std::string> names;
    for (const Animation& a : animations())
        names.push_back(a.name);
    return names;
}

std::string skeleton_json(const std::string& character, const std::string& format) {
    Character c;
    if (!find_character(character, c)) return {};
    // Tests for a leading "4"; anything else gets the 3.8 form.
    bool v4 = format.rfind("4", 0) == 0;
    ojson doc = ojson::object();
    doc["skeleton"] = {{"hash", character + (v4 ? "-4" : "-3")},
                       {"spine", v4 ? "4.1.23" : "3.8.99"},
                       {"x", 0},
                       {"y", 0},
                       {"width", c.width},
                       {"height", c.height},
                       {"images", "./images/"}};
    ojson bones = ojson::array();
    for (const Bone& b : c.bones) {
        ojson j = {{"name", b.name}};
        // Zero offsets, zero lengths and the root's empty parent are left out, as loaders take
        // them as defaults.
        if (!b.parent.empty()) j["parent"] = b.parent;
        if (b.length != 0) j["length"] = b.length;
        if (b.x != 0) j["x"] = b.x;
        if (b.y != 0) j["y"] = b.y;
        bones.push_back(j);
    }
    doc["bones"] = bones;
    ojson slots = ojson::array();
    for (const Slot& s : c.slots)
        slots.push_back({{"name", s.name}, {"bone", s.bone}, {"attachment", s.attachment}});
    doc["slots"] = slots;
    ojson attachments = ojson::object();
    for (const Attachment& a : c.attachments) {
        auto it = std::find_if(c.regions.begin(), c.regions.end(),
                               [&](const Region& r) { return r.name == a.region; });
        ojson j = ojson::object();
        // "name" tells the loader which atlas region to use when the attachment is called
        // something else, as with "leg" and "dr_leg".
        if (a.region != a.name) j["name"] = a.region;
        j["x"] = a.x;
        j["y"] = a.y;
        j["width"] = it->width;
        j["height"] = it->height;
        // The first use of a slot creates its object, so eyes_open and eyes_closed end up side by
        // side under "eyes".
        attachments[a.slot][a.name] = j;
    }
    doc["skins"] = ojson::array({{{"name", "default"}, {"attachments", attachments}}});
    ojson anims = ojson::object();
    for (const Animation& a : animations()) {
        ojson j = ojson::object();
        if (!a.slots.empty()) {
            ojson s = ojson::object();
            for (const auto& [slot, keys] : a.slots) {
                ojson arr = ojson::array();
                for (const AttachmentKey& k : keys) {
                    ojson key = ojson::object();
                    if (!v4 || k.time != 0) key["time"] = k.time;
                    key["name"] = k.name;
                    arr.push_back(key);
                }
                s[slot]["attachment"] = arr;
            }
            j["slots"] = s;
        }
        ojson b = ojson::object();
        // Timelines are grouped by bone and then by type, so a bone can have several types but one
        // timeline of each.
        for (const BoneTimeline& t : a.bones)
            b[t.bone][t.type] = bone_keys(t, v4);
        j["bones"] = b;
        anims[a.name] = j;
    }
    doc["animations"] = anims;
    return doc.dump(1, '\t') + "\n";
}

// The height is printed but does not limit the packing, so the caller must pass one that holds all
// rows at this width.
std::string atlas_text(const std::string& character, const std::string& format, const std::string& page,
                       int page_width, int page_height) {
    std::vector<Region> regions = atlas_regions(character, page_width);
    if (regions.empty()) return {};
    std::ostringstream out;
    if (format.rfind("4", 0) == 0) {
        out << page << "\nsize:" << page_width << "," << page_height << "\nfilter:Linear,Linear\npma:false\n";
        for (const Region& r : regions) {
            out << r.name << "\n";
            if (r.rotated) out << "rotate:90\n";
            // Width and height stay those of the upright picture; the rotate line tells the loader
            // to swap them in the page.
            out << "bounds:" << r.x << "," << r.y << "," << r.width << "," << r.height << "\n";
        }
        return out.str();
    }
    out << "\n"
        << page << "\nsize: " << page_width << "," << page_height
        << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // orig equals size and the offset is 0 because no empty border is trimmed; index -1 marks a
    // region that is not part of a numbered sequence.
    for (const Region& r : regions) {
        out << r.name << "\n  rotate: " << (r.rotated ? "true" : "false") << "\n  xy: " << r.x << ", " << r.y
            << "\n  size: " << r.width << ", " << r.height << "\n  orig: " << r.width << ", " << r.height
            << "\n  offset: 0, 0\n  index: -1\n";
    }
    return out.str();
}

} // namespace assetgen
