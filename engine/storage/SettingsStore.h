#pragma once
// The persistent key-value settings store: typed values in one readable file in the writable
// folder. A value reads back only with the type it was written with; any other type gives the
// default. The store never fails the game: a corrupt file is set aside and an unwritable folder only
// keeps the values in memory.

#include "engine/storage/SettingsCodec.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Called after each set (key and value as text) and after each flush; the headless trace uses it.
struct SettingsObserver {
    std::function<void(const std::string& key, const std::string& value)> onSet;
    std::function<void(bool written)> onFlush;
};

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // Loads `file` if it exists. Unreadable or corrupt: renamed to "<file>.corrupt-<time>", one log
    // line, and the store starts empty.
    explicit SettingsStore(std::filesystem::path file);
    static std::filesystem::path fileIn(const std::filesystem::path& folder) { return folder / kFileName; }

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static SettingsStore* current();
    static void setCurrent(SettingsStore* store);

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    // A key or string that is not valid UTF-8 cannot be written as text: logged and ignored.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    std::vector<std::string> keys() const;

    // Writes every value atomically and durably. False (logged once per failing spell) when the
    // folder cannot be written; the values stay in memory either way.
    bool flush();

    void setObserver(SettingsObserver observer);
    const std::filesystem::path& file() const { return file_; }

private:
    template <class T> T get(const std::string& key, T defaultValue) const;
    void set(const std::string& key, SettingsValue value);
    void load();
    void setAside(const std::string& reason);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    SettingsMap values_;
    SettingsObserver observer_;
    bool lastFlushFailed_ = false;
};

} // namespace engine
