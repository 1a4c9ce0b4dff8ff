/*
 * Turns skeleton JSON text into SkeletonData bound to an atlas. The readers run in a fixed order,
 * since later parts turn names into indices using earlier ones: slots look up bones, and skins
 * look up slots and atlas regions. Broken structure throws FormatError, which parseSkeletonJson()
 * turns into an error result without data. Content that is merely unsupported goes into SkipNotes,
 * and loading carries on with one log line at the end.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationJson.h"
#include "engine/skeleton/JsonReading.h"

#include <cstdlib>

namespace engine {

using namespace skeleton_json;

namespace {

// Reads the leading numbers only: "3.8.99" gives major 3 and minor 8. Text that does not start
// with a number yields major 0 and is refused below.
Version readVersion(const Json& root) {
    const std::string v = text(member(root, "skeleton"), "spine");
    if (v.empty()) throw FormatError("no editor version (\"skeleton\".\"spine\")");
    Version version;
    char* end = nullptr;
    version.major = static_cast<int>(std::strtol(v.c_str(), &end, 10));
    // `end` stands just after the major number. Without a dot there, minor keeps its default.
    if (*end == '.') version.minor = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    if (version.major != 3 && version.major != 4)
        throw FormatError("unsupported editor version \"" + v + "\"");
    return version;
}

void readBones(const Json& bones, SkeletonData& data, SkipNotes& notes) {
    if (!bones.is_array()) throw FormatError("\"bones\" is not an array");
    for (const Json& b : bones) {
        BoneData bone;
        bone.name = text(b, "name");
        if (bone.name.empty()) throw FormatError("a bone has no name");
        const std::string parent = text(b, "parent");
        if (!parent.empty()) {
            // Searches only the bones read so far, so a parent listed later, or the bone itself,
            // counts as unknown. This guarantees the parent-first order that
            // Skeleton::updateWorldTransform() relies on.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0)
                throw FormatError("bone \"" + bone.name + "\" names unknown parent \"" + parent + "\"");
        }
        bone.length = number(b, "length", 0);
        bone.x = number(b, "x", 0);
        bone.y = number(b, "y", 0);
        bone.rotation = number(b, "rotation", 0);
        // A missing scale must read as 1, as 0 would collapse the bone and everything attached to
        // it.
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        bone.shearX = number(b, "shearX", 0);
        bone.shearY = number(b, "shearY", 0);
        const std::string inherit = text(b, "transform", "normal");
        // The bone is still loaded, but world transforms are built from the parent's full
        // transform, so other modes are noted as differing from the file.
        if (inherit != "normal") notes.add("bone inherit mode \"" + inherit + "\" (posed as \"normal\")");
        if (!member(b, "inheritRotation").is_null() || !member(b, "inheritScale").is_null())
            notes.add("bone inherit flags (posed as \"normal\")");
        data.bones.push_back(std::move(bone));
    }
    if (data.bones.empty()) throw FormatError("no bones");
}

// Unknown names fall back to Normal without a note.
SlotBlend readBlend(const std::string& blend) {
    if (blend == "additive") return SlotBlend::Additive;
    if (blend == "multiply") return SlotBlend::Multiply;
    if (blend == "screen") return SlotBlend::Screen;
    return SlotBlend::Normal;
}

void readSlots(const Json& slots, SkeletonData& data) {
    // A skeleton without slots is valid, unlike one without bones.
    if (slots.is_null()) return;
    if (!slots.is_array()) throw FormatError("\"slots\" is not an array");
    for (const Json& s : slots) {
        SlotData slot;
        slot.name = text(s, "name");
        const std::string bone = text(s, "bone");
        // Nameless bones were refused earlier, so a slot that gives no bone fails here too.
        slot.bone = data.findBone(bone);
        if (slot.bone < 0)
            throw FormatError("slot \"" + slot.name + "\" names unknown bone \"" + bone + "\"");
        slot.color = hexColor(text(s, "color", "ffffffff"));
        const Json& attachment = member(s, "attachment");
        // A null or absent value leaves the name empty, which means the slot starts without an
        // attachment.
        if (attachment.is_string()) slot.attachment = attachment.get<std::string>();
        slot.blend = readBlend(text(s, "blend", "normal"));
        data.slots.push_back(std::move(slot));
    }
}

void readRegion(const Json& a, const std::string& name, int slot, const Atlas& atlas, Skin& skin,
                SkipNotes& notes) {
    RegionAttachment r;
    r.name = name;
    // The region name comes from "path", then "name", then the attachment's key. Key "head" with
    // only a name of "head-b" looks up region "head-b".
    r.path = text(a, "path", text(a, "name", name));
    r.x = number(a, "x", 0);
    r.y = number(a, "y", 0);
    r.rotation = number(a, "rotation", 0);
    r.scaleX = number(a, "scaleX", 1);
    r.scaleY = number(a, "scaleY", 1);
    r.color = hexColor(text(a, "color", "ffffffff"));
    // Resolved to an index once, so drawing needs no search by name.
    r.region = atlas.findRegion(r.path);
    // Dropping the attachment keeps negative indices out of the skin, and
    // SkeletonAnimation::draw() uses the index without checking it. A slot asking for the dropped
    // name gets the default skin's attachment or none.
    if (r.region < 0) {
        notes.add("attachments whose atlas region is missing");
        return;
    }
    // Without a size the picture keeps its own.
    const AtlasRegion& region = atlas.regions[static_cast<size_t>(r.region)];
    r.width = number(a, "width", static_cast<float>(region.originalWidth));
    r.height = number(a, "height", static_cast<float>(region.originalHeight));
    // Filed under the JSON key and not under the region name, because slots and Skin::find() ask
    // by that key.
    skin.attachments[{slot, name}] = std::move(r);
}

// {slot name: {attachment name: {...}}}
void readSkinAttachments(const Json& slots, const SkeletonData& data, Skin& skin, SkipNotes& notes) {
    if (slots.is_null()) return;
    if (!slots.is_object()) throw FormatError("skin \"" + skin.name + "\" attachments are not an object");
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        int slot = data.findSlot(s.key());
        // A skin for an unknown slot fails the whole file, while an unsupported attachment type
        // below is only noted.
        if (slot < 0) throw FormatError("skin \"" + skin.name + "\" names unknown slot \"" + s.key() + "\"");
        if (!s->is_object()) throw FormatError("skin \"" + skin.name + "\" slot entry is not an object");
        for (auto a = s->begin(); a != s->end(); ++a) {
            // Attachments without a "type" are regions.
            const std::string type = text(*a, "type", "region");
            if (type == "region")
                readRegion(*a, a.key(), slot, *data.atlas, skin, notes);
            else
                notes.add(type + " attachments");
        }
    }
}

// Accepts both layouts. In the array form each entry holds its name and an "attachments" object;
// in the object form the key is the skin's name and the value is the slot map itself. Both end in
// the same attachment reader.
void readSkins(const Json& skins, SkeletonData& data, SkipNotes& notes) {
    if (skins.is_null()) return;
    if (skins.is_array()) { // 3.8 and 4.x
        for (const Json& s : skins) {
            Skin skin;
            skin.name = text(s, "name");
            readSkinAttachments(member(s, "attachments"), data, skin, notes);
            data.skins.push_back(std::move(skin));
        }
    } else if (skins.is_object()) { // 3.7 and older
        for (auto s = skins.begin(); s != skins.end(); ++s) {
            Skin skin;
            skin.name = s.key();
            readSkinAttachments(*s, data, skin, notes);
            data.skins.push_back(std::move(skin));
        }
    } else {
        throw FormatError("\"skins\" is neither an array nor an object");
    }
}

// Runs last, when bones, slots and skins are complete for the animation reader. Animations are
// stored under their JSON key, the name findAnimation() searches for.
void readAnimations(const Json& animations, SkeletonData& data, Version version, SkipNotes& notes) {
    if (animations.is_null()) return;
    if (!animations.is_object()) throw FormatError("\"animations\" is not an object");
    for (auto it = animations.begin(); it != animations.end(); ++it)
        data.animations[it.key()] = readAnimation(*it, it.key(), data, version, notes);
}

} // namespace

// The result carries either data or an error, not both. `source` only labels messages.
SkeletonJsonResult parseSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas,
                                     std::string_view source) {
    SkeletonJsonResult result;
    const std::string where(source);
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is tested next.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.error = where + ": not a readable skeleton JSON file";
        return result;
    }
    SkipNotes notes;
    auto data = std::make_shared<SkeletonData>();
    // Ensures the atlas pointer is set, since the skin reader dereferences it. With an empty atlas
    // no region is found, so region attachments are skipped and noted.
    data->atlas = atlas ? std::move(atlas) : std::make_shared<const Atlas>();
    try {
        Version version = readVersion(root);
        // Qualified because the `text` parameter hides the helper function of that name.
        data->version = skeleton_json::text(member(root, "skeleton"), "spine");
        readBones(member(root, "bones"), *data, notes);
        readSlots(member(root, "slots"), *data);
        readSkins(member(root, "skins"), *data, notes);
        readAnimations(member(root, "animations"), *data, version, notes);
        // These top-level parts are not read, only noted, so the skeleton plays without them.
        for (const char* part : {"ik", "transform", "path", "events"})
            if (!member(root, part).is_null()) notes.add(std::string("\"") + part + "\"");
    } catch (const FormatError& e) {
        // The partly filled data is dropped with the return, so callers do not see half a
        // skeleton.
        result.error = where + ": " + e.what();
        return result;
    } catch (const Json::exception& e) {
        // Covers values of an unexpected type on which the JSON library itself throws.
        result.error = where + ": unexpected structure (" + e.what() + ")";
        return result;
    }
    result.skipped = notes.lines();
    if (!result.skipped.empty()) {
        std::string line;
        for (const std::string& s : result.skipped)
            line += (line.empty() ? "" : ", ") + s;
        log("%s: skipped unsupported content: %s", where.c_str(), line.c_str());
    }
    // Set only after every reader has finished, so non-null data means the whole file was
    // accepted, possibly with skipped content.
    result.data = std::move(data);
    return result;
}

} // namespace engine
