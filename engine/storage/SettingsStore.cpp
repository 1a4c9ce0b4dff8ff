/*
 * Keeps typed settings in memory behind a mutex and saves them as a whole on request. Construction
 * reads and decodes the file; one that cannot be used is renamed away and the map stays empty.
 * Setters change only the map, so nothing reaches the disk until flush. Observers are copied under
 * the lock and called after its release, so they may call back into the store.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <atomic>
#include <ctime>

namespace engine {
namespace {

// The atomic covers the pointer alone. The store is not owned here, so it must stay alive for as
// long as it is registered.
std::atomic<SettingsStore*>& currentStore() {
    static std::atomic<SettingsStore*> store{nullptr};
    return store;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A second corrupt store within the same second must not overwrite the first backup.
std::filesystem::path freeBackupName(const std::filesystem::path& file) {
    auto base = file.string() + ".corrupt-" + utcStamp();
    std::filesystem::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. Later
    // tries append -1, -2 and so on; a status error ends the search with the current candidate.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

SettingsStore* SettingsStore::current() {
    return currentStore().load();
}
void SettingsStore::setCurrent(SettingsStore* store) {
    currentStore().store(store);
}

// Runs from the constructor, before another thread can hold the object, and so takes no lock.
void SettingsStore::load() {
    std::string text, error;
    switch (readWholeFile(file_, text, error)) {
    case ReadResult::missing:
        // A first start has no file; that is normal and is not logged.
        return;
    case ReadResult::failed:
        setAside(error);
        return;
    case ReadResult::ok:
        break;
    }
    if (auto values = decodeSettings(text, error)) {
        values_ = std::move(*values);
        return;
    }
    setAside(error);
}

// Moves the bad file out of the way so that the next flush does not replace it. If the rename
// fails, the store still starts empty and a later flush writes over the file.
void SettingsStore::setAside(const std::string& reason) {
    auto backup = freeBackupName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, backup, ec);
    if (ec)
        log("settings: %s is unusable (%s) and could not be set aside (%s); starting empty", file_.c_str(),
            reason.c_str(), ec.message().c_str());
    else
        log("settings: %s is unusable (%s); kept as %s, starting empty", file_.c_str(), reason.c_str(),
            backup.c_str());
}

template <class T> T SettingsStore::get(const std::string& key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Matches the exact stored type with no conversion: a key holding the int 5 gives
    // getFloatForKey its default, not 5.0.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    return get<bool>(key, defaultValue);
}
int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    return get<int>(key, defaultValue);
}
float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    return get<float>(key, defaultValue);
}
std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return get<std::string>(key, defaultValue);
}

void SettingsStore::set(const std::string& key, SettingsValue value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!isValidUtf8(key) || (text && !isValidUtf8(*text))) {
        log("settings: key or value is not UTF-8 text; not stored");
        return;
    }
    std::function<void(const std::string&, const std::string&)> onSet;
    {
        std::lock_guard lock(mutex_);
        // Copies the value rather than moving it, because the observer text below is still made
        // from it.
        values_.insert_or_assign(key, value);
        onSet = observer_.onSet;
    }
    if (onSet) onSet(key, settingsValueText(value));
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setFloatForKey(const std::string& key, float value) {
    set(key, value);
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

// True whatever the stored type is, so a key can exist while a getter of another type returns its
// default.
bool SettingsStore::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

// A snapshot in the map's sorted order; later changes to the store do not affect it.
std::vector<std::string> SettingsStore::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_)
        out.push_back(entry.first);
    return out;
}

bool SettingsStore::flush() {
    bool written;
    std::function<void(bool)> onFlush;
    {
        // Held through the write: two flushes at once would share the temporary file.
        std::lock_guard lock(mutex_);
        std::string error;
        written = writeFileAtomically(file_, encodeSettings(values_), error);
        // Logs only when the outcome changes: failures on two flushes followed by a success give
        // one "cannot save" line and one "works again" line.
        if (!written && !lastFlushFailed_)
            log("settings: cannot save (%s); values kept in memory only", error.c_str());
        else if (written && lastFlushFailed_)
            log("settings: saving works again (%s)", file_.c_str());
        lastFlushFailed_ = !written;
        onFlush = observer_.onFlush;
    }
    // Called after each attempt, including failed ones, with the mutex already released.
    if (onFlush) onFlush(written);
    return written;
}

// A set or flush that has already copied the old callback may still call it after this returns.
void SettingsStore::setObserver(SettingsObserver observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

} // namespace engine
