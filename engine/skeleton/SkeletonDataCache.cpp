/*
 * Loads skeletons by file name and keeps them for reuse. load() answers from entries_ when it can;
 * otherwise it reads the files through reader_, parses them and registers the atlas only once both
 * have succeeded. A failed load therefore leaves no entry and is tried again on the next call.
 * Skeletons loaded with the same atlas name share one Atlas, and the first of them triggers the
 * settings marks.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
SkeletonDataCache* installed = nullptr; // borrowed; set by the host or a test
}

SkeletonDataCache::SkeletonDataCache() : SkeletonDataCache(readFromSearchPath) {}
SkeletonDataCache::SkeletonDataCache(FileReader reader) : reader_(std::move(reader)) {}

SkeletonDataCache& SkeletonDataCache::current() {
    if (installed) return *installed;
    static SkeletonDataCache processCache; // the process-wide cache by design
    return processCache;
}

// Null goes back to the process-wide cache. The pointer is not owned, so the installed cache must
// outlive its use here.
void SkeletonDataCache::setCurrent(SkeletonDataCache* cache) {
    installed = cache;
}

std::optional<SkeletonDataCache::File> SkeletonDataCache::readFromSearchPath(const std::string& name) {
    std::string path = name;
    if (TextureCache* textures = TextureCache::current()) path = textures->fullPathFor(name);
    // An empty path counts as "not found".
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return File{text.str(), path};
}

int SkeletonDataCache::slotOf(const std::string& atlasFile) const {
    auto it = entries_.find(atlasFile);
    return it == entries_.end() ? 0 : it->second.slot;
}

std::shared_ptr<const Atlas> SkeletonDataCache::readAtlas(const std::string& atlasFile) {
    // Without a reader every file counts as missing.
    auto file = reader_ ? reader_(atlasFile) : std::nullopt;
    if (!file) {
        log("skeleton atlas \"%s\" not found", atlasFile.c_str());
        return nullptr;
    }
    AtlasResult parsed = parseAtlas(file->text, atlasFile);
    if (!parsed.atlas) {
        log("skeleton atlas unreadable: %s", parsed.error.c_str());
        return nullptr;
    }
    // Taken from where the file was found, not from the requested name, so that page pictures
    // beside the atlas can be located when drawing.
    parsed.atlas->directory = std::filesystem::path(file->path).parent_path().string();
    return std::make_shared<const Atlas>(std::move(*parsed.atlas));
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::load(const std::string& jsonFile,
                                                            const std::string& atlasFile) {
    auto entry = entries_.find(atlasFile);
    if (entry != entries_.end()) {
        auto known = entry->second.skeletons.find(jsonFile);
        if (known != entry->second.skeletons.end()) return known->second;
    }
    // A further JSON file for a known atlas reuses the parsed atlas and skips reading it again.
    std::shared_ptr<const Atlas> atlas = entry != entries_.end() ? entry->second.atlas : readAtlas(atlasFile);
    if (!atlas) return nullptr;

    auto file = reader_ ? reader_(jsonFile) : std::nullopt;
    if (!file) {
        log("skeleton file \"%s\" not found", jsonFile.c_str());
        return nullptr;
    }
    SkeletonJsonResult parsed = parseSkeletonJson(file->text, atlas, jsonFile);
    if (!parsed.data) {
        log("skeleton unreadable: %s", parsed.error.c_str());
        return nullptr;
    }
    if (entry == entries_.end()) {
        Entry fresh;
        // Entries are not removed, so the count gives unused numbers: the first atlas gets 1, the
        // second 2.
        fresh.slot = static_cast<int>(entries_.size()) + 1;
        fresh.atlas = atlas;
        entry = entries_.emplace(atlasFile, std::move(fresh)).first;
        // Runs once per atlas. Later JSON files for it are only added to the entry.
        writeMarks(atlasFile, entry->second.slot);
    }
    entry->second.skeletons[jsonFile] = parsed.data;
    return parsed.data;
}

void SkeletonDataCache::writeMarks(const std::string& atlasFile, int slot) {
    // A store set on this cache takes precedence over the current one.
    SettingsStore* store = store_ ? store_ : SettingsStore::current();
    if (!store) return;
    // Flushes after every single write, so the marks reach the store's flush in exactly the order
    // below.
    auto flushed = [store](auto&& write) {
        write();
        store->flush();
    };
    // Written only with the first atlas this cache registers.
    if (slot == 1) flushed([&] { store->setBoolForKey("IsAppOpenFirsTime_Spine", true); });
    flushed([&] { store->setBoolForKey("SpineDataFlag_" + atlasFile, true); });
    flushed([&] { store->setIntegerForKey("SpineDataIndexNumber_" + atlasFile, slot); });
    // Holds the next slot number: 3 after slot 2 was given out.
    flushed([&] { store->setIntegerForKey("SpineIndex", slot + 1); });
    // Start-up walks the counter keys from 1000 up to "SpineResetData" to clear each file's flag.
    const int counter = std::max(1000, store->getIntegerForKey("SpineResetData", 1000));
    // The name is written before the counter moves past its key, so the counter does not cover a
    // key that has no name yet. From an empty store the first file goes under "1000" and the
    // counter becomes 1001; the next file uses "1001".
    flushed([&] { store->setStringForKey(std::to_string(counter), atlasFile); });
    flushed([&] { store->setIntegerForKey("SpineResetData", counter + 1); });
}

} // namespace engine
