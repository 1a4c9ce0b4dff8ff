#pragma once
// Pictures by file name, loaded once. Names are looked up in an ordered list of folders: the
// override folder (real art dropped in by name) first, then the generated assets.
//
// Loading ahead (off until startLoadingAhead): pictures named ahead of need are found, read and
// decoded by worker threads; the game thread only uploads them, a few per frame within a time
// budget. A picture asked for while it is still on its way is finished at once (a miss, counted and
// logged); one never named ahead is loaded at once as without loading ahead (counted as on demand).
// Failures are logged when the picture is asked for, with the same line as without loading ahead.

#include "engine/base/Ref.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/PreparedPicture.h"
#include "engine/render/Renderer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace engine {

class TextureCache {
public:
    // Large buffers are taken straight from the system from then on (see LargeBuffers.h).
    explicit TextureCache(Renderer* renderer = nullptr);
    // Joins the workers; what they had not finished is dropped.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cache the nodes use; borrowed, set by the host.
    static TextureCache* current();
    static void setCurrent(TextureCache* cache);

    Renderer* renderer() const { return renderer_; }
    // A new drawing surface: call reloadAll() next so the held textures work with it. Pictures on
    // their way ahead are dropped (they were prepared for the old one).
    void setRenderer(Renderer* renderer);

    void setSearchFolders(std::vector<std::string> folders) { folders_ = std::move(folders); }
    const std::vector<std::string>& searchFolders() const { return folders_; }
    // An absolute or existing path is taken as it is; otherwise the first folder that has the
    // file. Empty when none has it.
    std::string fullPathFor(const std::string& name) const;

    // The picture of that name, loaded on first use; null when it is missing or unreadable
    // (logged once per name).
    RefPtr<Texture> addImage(const std::string& name);
    // A picture from encoded bytes (PNG, JPEG, ...) kept under `key`; an existing key is returned as is.
    RefPtr<Texture> addImageData(const std::string& key, std::span<const uint8_t> encoded);
    // Already loaded, or null; loads nothing.
    RefPtr<Texture> find(const std::string& name) const;

    void removeTexture(const std::string& name);
    // Forgets every picture and every missing name.
    void removeAll();
    // Forgets the pictures nothing else holds (no sprite shows them); those in use stay, so that
    // reloadAll() still gives them back after a new drawing surface.
    void removeUnused();
    // Bytes the held pictures take decoded as RGBA at their pixel size (what the memory figures
    // compare with). Pictures held by their size only are not decoded and count nothing.
    size_t decodedBytes() const;
    // Pictures held by their size only: the renderer shows no pixels (or there is none), so their
    // files were checked and their sizes read, but nothing was decoded.
    size_t sizedOnlyCount() const;
    // Decodes every held picture again for the current renderer, in place, so that sprites keep
    // theirs (on the workers while loading ahead is on, a few pictures ahead of the uploads);
    // returns how many failed.
    int reloadAll();

    // ---- Loading ahead ---------------------------------------------------------------------
    // `threads` workers (at least one); calling it again changes nothing.
    void startLoadingAhead(int threads);
    bool loadsAhead() const { return workers_ != nullptr; }
    // The pictures wanted next, most urgent first. Those not held, not known missing and not on
    // their way are handed to the workers; those on their way that `names` no longer lists are
    // dropped (never uploaded). Does nothing while loading ahead is off.
    void loadAhead(const std::vector<std::string>& names);
    // Uploads pictures the workers have finished, most urgent first, within `budget`: one at least
    // when any is ready, then each that is likely to fit what is left (by the time uploads have
    // taken per pixel so far); returns how many.
    int uploadLoaded(std::chrono::nanoseconds budget);
    // Waits until the workers have finished every picture on its way (uploads nothing).
    void waitForWorkers();
    // waitForWorkers(), then uploads them all (for a moment when no frame is due).
    void finishLoading();
    // The workers, null while loading ahead is off.
    WorkerPool* workers() const { return workers_.get(); }
    // Pictures named ahead that are on a worker or waiting for their upload.
    size_t onTheirWay() const;
    // Forgets held pictures that nothing but the cache holds and `keep` does not name.
    size_t releaseUnused(const std::set<std::string>& keep);

    struct LoadCounts {
        size_t uploadedAhead = 0;               // named ahead and uploaded before anything asked for them
        size_t misses = 0;                      // named ahead, asked for before they were ready
        size_t onDemand = 0;                    // asked for without having been named ahead
        std::vector<std::string> onDemandNames; // in the order they were asked for
    };
    const LoadCounts& loadCounts() const { return counts_; }
    // Called with every name addImage() is asked for, held or not (what a screen loads).
    void setRequestObserver(std::function<void(const std::string&)> observer) {
        requested_ = std::move(observer);
    }
    // Bumped by removeAll(): whoever loads ahead names its pictures again.
    uint64_t removals() const { return removals_; }

private:
    struct Entry {
        RefPtr<Texture> texture;
        std::string path;             // read from this file, or
        std::vector<uint8_t> encoded; // from these bytes
        bool decoded = false;         // false: only its size was read
    };
    // A picture on its way: the worker fills `prepared`, then raises `done`.
    struct Ahead {
        std::string name;
        WorkerPool::Ticket ticket = 0;
        struct Slot {
            PreparedPicture prepared;
            std::atomic<bool> done{false};
        };
        std::shared_ptr<Slot> slot;
    };

    RefPtr<Texture> load(const std::string& name, Entry entry, PreparedPicture prepared);
    // A file's picture: "not found" when no folder has it.
    RefPtr<Texture> loadFile(const std::string& name, PreparedPicture prepared);
    enum class Realized { Shown, Unreadable, Refused }; // refused: by the renderer
    // Gives `entry.texture` the prepared picture for the current renderer: uploaded, or only sized
    // when the renderer shows no pixels.
    Realized realize(const std::string& name, Entry& entry, PreparedPicture& prepared);
    bool showsPixels() const { return renderer_ != nullptr && renderer_->showsPixels(); }
    void dropAhead();
    bool uploadable(const Ahead& ahead) const;
    std::vector<Ahead>::iterator aheadOf(const std::string& name);

    Renderer* renderer_;
    std::vector<std::string> folders_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> missing_;
    std::vector<Ahead> ahead_; // most urgent first
    LoadCounts counts_;
    std::function<void(const std::string&)> requested_;
    uint64_t removals_ = 0;
    double uploadNanosPerPixel_ = 2; // learnt from the uploads made
    // Last: destroyed first, so no worker outlives what it was given.
    std::unique_ptr<WorkerPool> workers_;
};

} // namespace engine
