/*
 * Finds parts of a parsed skeleton by name, giving -1 or null when the name is absent; the
 * pointers lead into the containers themselves and hold only while the data lives unchanged.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

const RegionAttachment* Skin::find(int slot, const std::string& attachmentName) const {
    auto it = attachments.find(std::make_pair(slot, attachmentName));
    return it == attachments.end() ? nullptr : &it->second;
}

namespace {
// Scans from the front, so the first of several items with the same name wins.
template <class T> int indexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
} // namespace

int SkeletonData::findBone(std::string_view name) const {
    return indexByName(bones, name);
}
int SkeletonData::findSlot(std::string_view name) const {
    return indexByName(slots, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    int i = indexByName(skins, name);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    // The map's transparent comparison accepts a string_view without building a string.
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

} // namespace engine
