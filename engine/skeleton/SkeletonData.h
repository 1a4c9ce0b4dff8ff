#pragma once
// Parsed skeleton: setup pose, skins with region attachments, and animations. Immutable once read
// and shared by every skeleton built from the same files.

#include "engine/base/Math.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0; // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment; // setup attachment; empty = none
    SlotBlend blend = SlotBlend::Normal;
};

struct RegionAttachment {
    std::string name;
    std::string path; // atlas region name
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color4F color;
    int region = -1; // index into the atlas
};

struct Skin {
    std::string name;
    std::map<std::pair<int, std::string>, RegionAttachment, std::less<>> attachments; // (slot, name)

    const RegionAttachment* find(int slot, const std::string& attachmentName) const;
};

struct SkeletonData {
    std::string version; // editor version, e.g. "3.8.99"
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::map<std::string, Animation, std::less<>> animations;
    std::shared_ptr<const Atlas> atlas;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
};

} // namespace engine
