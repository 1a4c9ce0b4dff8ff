#pragma once
// Parsed skeleton data shared by every skeleton built from the same files: one slot per atlas file,
// kept for the life of the process, with the marks of each registration in the settings store
// (which start-up clears, since the marks outlive the process and the cache does not).

#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SettingsStore;

class SkeletonDataCache {
public:
    struct File {
        std::string text;
        std::string path; // where it was found
    };
    // Reads an asset by name; null when it is not there.
    using FileReader = std::function<std::optional<File>(const std::string& name)>;

    // Reads through the texture cache's search folders (or the name as a path when there is none).
    SkeletonDataCache();
    explicit SkeletonDataCache(FileReader reader);

    // The installed cache, or the process's own when none is installed.
    static SkeletonDataCache& current();
    static void setCurrent(SkeletonDataCache* cache);

    // Null store: SettingsStore::current() at the time of writing (none: no marks).
    void setSettingsStore(SettingsStore* store) { store_ = store; }

    // The data of `jsonFile` bound to `atlasFile`, parsed on first use. Null (logged) when a file is
    // missing, unreadable or of an unsupported version.
    std::shared_ptr<const SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile);

    bool contains(const std::string& atlasFile) const { return entries_.count(atlasFile) != 0; }
    // Slot of a cached atlas file (from 1), or 0.
    int slotOf(const std::string& atlasFile) const;
    size_t size() const { return entries_.size(); }

    static std::optional<File> readFromSearchPath(const std::string& name);

private:
    struct Entry {
        int slot = 0;
        std::shared_ptr<const Atlas> atlas;
        std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons; // by JSON file
    };
    std::shared_ptr<const Atlas> readAtlas(const std::string& atlasFile);
    void writeMarks(const std::string& atlasFile, int slot);

    FileReader reader_;
    SettingsStore* store_ = nullptr;
    std::map<std::string, Entry> entries_;
};

} // namespace engine
