/*
 * Turns picture names or encoded bytes into shared textures and remembers which names failed. A
 * request goes through preparation (find, read, decode), then load() and realize(), which upload
 * the pixels or set only the size; successes land in entries_, failures in missing_. With workers
 * on, loadAhead() queues preparation in ahead_, and uploadLoaded() or addImage() later takes each
 * result through the same load(). Workers write only into their job's slot or reload record; the
 * maps and the renderer's uploads belong to the calling thread. A slot's done flag passes its
 * result from one side to the other.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/LargeBuffers.h"
#include "engine/base/Log.h"
#include "engine/render/PictureSize.h"

#include <algorithm>

namespace engine {
namespace {

// Returns a reference so that setCurrent() can assign through it. The pointer is null until then,
// and the cache is not owned here.
TextureCache*& currentCache() {
    static TextureCache* cache = nullptr;
    return cache;
}

} // namespace

TextureCache::TextureCache(Renderer* renderer) : renderer_(renderer) {
    takeLargeBuffersFromTheSystem();
}

// Stops the pool while the other members still exist, since a reload job may read an entry of this
// cache.
TextureCache::~TextureCache() {
    workers_.reset();
}

TextureCache* TextureCache::current() {
    return currentCache();
}
void TextureCache::setCurrent(TextureCache* cache) {
    currentCache() = cache;
}

void TextureCache::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    dropAhead();
}

std::string TextureCache::fullPathFor(const std::string& name) const {
    return findPicture(folders_, name);
}

RefPtr<Texture> TextureCache::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.texture;
}

// The order of the tests is the rule: a known size wins and needs no pixels, then a missing image
// means unreadable, then an image without a renderer that shows pixels is used for its size alone.
// Only the last path uploads.
TextureCache::Realized TextureCache::realize(const std::string& name, Entry& entry,
                                             PreparedPicture& prepared) {
    Texture& texture = *entry.texture;
    // Cleared first, so a reload that fails does not leave the entry counted in decodedBytes().
    entry.decoded = false;
    if (prepared.size) {
        texture.setNative(prepared.size->width, prepared.size->height, nullptr);
        return Realized::Shown;
    }
    if (!prepared.image) return Realized::Unreadable;
    if (!showsPixels()) {
        log("TextureCache: size of picture \"%s\" not readable from its header; decoded", name.c_str());
        texture.setNative(prepared.image->width, prepared.image->height, nullptr);
        return Realized::Shown;
    }
    if (!renderer_->uploadPrepared(texture, *prepared.image, std::move(prepared.ready)))
        return Realized::Refused;
    texture.setRowMeans(std::move(prepared.rowMeans));
    entry.decoded = true;
    return Realized::Shown;
}

// Stores the entry only after realize() succeeds, so find() does not return a texture that failed
// its first load. A refusal by the renderer is remembered in missing_ too, but gets no log line
// here.
RefPtr<Texture> TextureCache::load(const std::string& name, Entry entry, PreparedPicture prepared) {
    entry.texture = makeRef<Texture>(name, 0, 0);
    const Realized realized = realize(name, entry, prepared);
    if (realized != Realized::Shown) {
        if (realized == Realized::Unreadable)
            log("TextureCache: cannot read picture \"%s\": %s", name.c_str(), prepared.error.c_str());
        // From now on addImage() returns null for this name at once, without reading or logging
        // again, until removeTexture() or removeAll() forgets it.
        missing_.insert(name);
        return nullptr;
    }
    // Copied before the entry is moved into the map, which would leave entry.texture empty.
    auto texture = entry.texture;
    entries_[name] = std::move(entry);
    return texture;
}

RefPtr<Texture> TextureCache::loadFile(const std::string& name, PreparedPicture prepared) {
    if (prepared.path.empty()) {
        log("TextureCache: picture \"%s\" not found", name.c_str());
        missing_.insert(name);
        return nullptr;
    }
    Entry entry;
    // The path is copied because the whole of prepared is moved on in the next statement;
    // reloadAll() needs it to read the file again.
    entry.path = prepared.path;
    return load(name, std::move(entry), std::move(prepared));
}

// Looks in the cheapest places first: held, known missing, on its way, and only then the disk. A
// picture that is finished but not yet uploaded is taken here without counting as a miss or as on
// demand.
RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (requested_) requested_(name);
    if (auto found = find(name)) return found;
    if (missing_.count(name)) return nullptr;
    if (auto it = aheadOf(name); it != ahead_.end()) {
        // Taken off the list before it is used, so uploadLoaded() cannot load the same picture a
        // second time.
        Ahead ahead = std::move(*it);
        ahead_.erase(it);
        // The acquire pairs with the worker's release store: once done reads true, everything
        // written to prepared is visible here.
        if (!ahead.slot->done.load(std::memory_order_acquire)) {
            ++counts_.misses;
            log("TextureCache: picture \"%s\" was not ready ahead; finished at once", name.c_str());
            workers_->finishNow(ahead.ticket);
        }
        return loadFile(name, std::move(ahead.slot->prepared));
    }
    ++counts_.onDemand;
    counts_.onDemandNames.push_back(name);
    return loadFile(name, preparePictureFile(folders_, name, showsPixels()));
}

RefPtr<Texture> TextureCache::addImageData(const std::string& key, std::span<const uint8_t> encoded) {
    if (auto found = find(key)) return found;
    Entry entry;
    // Keeps its own copy of the bytes, as there is no file to go back to. The empty path is what
    // tells reloadAll() to decode these instead.
    entry.encoded.assign(encoded.begin(), encoded.end());
    return load(key, std::move(entry), preparePictureBytes(encoded, showsPixels()));
}

void TextureCache::removeTexture(const std::string& name) {
    entries_.erase(name);
    missing_.erase(name);
}

// Pictures in ahead_ are not touched, so those still on their way can enter the emptied cache
// later.
void TextureCache::removeAll() {
    ++removals_;
    entries_.clear();
    missing_.clear();
}

void TextureCache::removeUnused() {
    // A count of 1 is the cache's own reference, so nothing else holds the texture.
    std::erase_if(entries_, [](const auto& named) { return named.second.texture->referenceCount() == 1; });
}

// Four bytes per pixel, widened before multiplying so large pictures do not overflow int: 1024 by
// 512 gives 2,097,152 bytes.
size_t TextureCache::decodedBytes() const {
    size_t bytes = 0;
    for (const auto& [name, entry] : entries_)
        if (entry.decoded)
            bytes += static_cast<size_t>(entry.texture->width()) *
                     static_cast<size_t>(entry.texture->height()) * 4;
    return bytes;
}

size_t TextureCache::sizedOnlyCount() const {
    size_t count = 0;
    for (const auto& [name, entry] : entries_)
        count += entry.decoded ? 0 : 1;
    return count;
}

int TextureCache::reloadAll() {
    // Reading and decoding (and the renderer's share of the upload) go to the workers when there are
    // any: a phone comes back from the background to every picture at once. The uploads stay here,
    // in the cache's order, and only a few pictures are decoded ahead of them, so the memory held
    // stays that of a few pictures.
    struct Reload {
        const Entry* entry;
        PreparedPicture prepared;
        WorkerPool::Ticket ticket = 0;
    };
    // Filled completely before any job is submitted, because jobs hold references to the elements
    // and a growing vector would move them. The entry pointers stay valid since the map gains and
    // loses nothing meanwhile.
    std::vector<Reload> reloads;
    reloads.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        reloads.push_back({&entry, {}, 0});
    const bool wantPixels = showsPixels();
    // Builds the job for one picture. The renderer is asked for its upload step here, on the
    // calling thread; the returned job then touches only its own record and reads its own entry.
    auto preparation = [&](Reload& reload) {
        UploadPreparation prepareUpload = wantPixels ? renderer_->uploadPreparation() : UploadPreparation();
        return [&reload, wantPixels, prepareUpload = std::move(prepareUpload)] {
            const Entry& entry = *reload.entry;
            // A named local, because the span passed on below points into it and must stay valid
            // during decoding.
            const std::vector<uint8_t> fromFile =
                entry.path.empty() ? std::vector<uint8_t>() : readPictureFile(entry.path);
            reload.prepared = preparePictureBytes(
                entry.path.empty() ? std::span<const uint8_t>(entry.encoded) : fromFile, wantPixels);
            if (prepareUpload && reload.prepared.image)
                reload.prepared.ready = prepareUpload(*reload.prepared.image);
        };
    };
    const size_t ahead = workers_ ? 2 * workers_->threads() : 0;
    size_t submitted = 0;
    int failed = 0;
    size_t i = 0;
    // Walks the map in the same order as the loop that filled reloads, so index i always matches
    // this entry.
    for (auto& [name, entry] : entries_) {
        Reload& reload = reloads[i];
        if (workers_) {
            // Keeps a sliding window of jobs. With 2 threads, ahead is 4: the first pass submits
            // pictures 0 to 4, and each later pass adds one until the list ends.
            for (; submitted < std::min(reloads.size(), i + 1 + ahead); ++submitted)
                reloads[submitted].ticket = workers_->submit(preparation(reloads[submitted]));
            workers_->finishNow(reload.ticket);
        } else {
            preparation(reload)();
        }
        const int width = entry.texture->width(), height = entry.texture->height();
        if (realize(name, entry, reload.prepared) != Realized::Shown) {
            // Keep the size for layout; the picture just stops drawing.
            entry.texture->setNative(width, height, nullptr);
            log("TextureCache: cannot reload picture \"%s\"", name.c_str());
            ++failed;
        }
        reload.prepared = {}; // its pixels go once uploaded
        ++i;
    }
    return failed;
}

void TextureCache::startLoadingAhead(int threads) {
    if (workers_) return;
    // Done before the pool exists, so the decoders are prepared before any worker can use them.
    prepareDecoders();
    workers_ = std::make_unique<WorkerPool>(threads, releaseDecoderThreadState);
    if (workers_->threads() == 0) {
        log("TextureCache: no worker thread could start; pictures load on demand");
        // Without a pool loadsAhead() stays false and loadAhead() returns at once, so every
        // picture takes the on-demand path.
        workers_.reset();
    }
}

std::vector<TextureCache::Ahead>::iterator TextureCache::aheadOf(const std::string& name) {
    return std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.name == name; });
}

// Each job shares ownership of its slot, so clearing the list does not free memory that a worker
// may still be writing to.
void TextureCache::dropAhead() {
    if (workers_)
        for (const Ahead& ahead : ahead_)
            workers_->cancel(ahead.ticket);
    ahead_.clear();
}

// Rebuilds the list in the order of names. With A and B on their way and names C, A, C: C is
// submitted, A moves over with its job, the second C is skipped, and B is cancelled. An empty list
// cancels everything.
void TextureCache::loadAhead(const std::vector<std::string>& names) {
    if (!workers_) return;
    std::vector<Ahead> kept;
    for (const std::string& name : names) {
        if (entries_.count(name) || missing_.count(name)) continue;
        if (std::any_of(kept.begin(), kept.end(), [&](const Ahead& a) { return a.name == name; })) continue;
        if (auto it = aheadOf(name); it != ahead_.end()) {
            kept.push_back(std::move(*it));
            // Must leave the old list, or dropAhead() below would cancel the job that was just
            // kept.
            ahead_.erase(it);
            continue;
        }
        Ahead ahead{name, 0, std::make_shared<Ahead::Slot>()};
        // The renderer's share of the upload is done on the worker too.
        UploadPreparation prepareUpload =
            showsPixels() ? renderer_->uploadPreparation() : UploadPreparation();
        // The job gets copies of the folders, the name and the pixel choice, so later changes to
        // the cache do not reach it while it runs.
        ahead.ticket =
            workers_->submit([slot = ahead.slot, folders = folders_, name, wantPixels = showsPixels(),
                              prepareUpload = std::move(prepareUpload)] {
                slot->prepared = preparePictureFile(folders, name, wantPixels);
                if (prepareUpload && slot->prepared.image)
                    slot->prepared.ready = prepareUpload(*slot->prepared.image);
                // Has to come last: a reader that sees done may use or move prepared immediately.
                slot->done.store(true, std::memory_order_release);
            });
        kept.push_back(std::move(ahead));
    }
    // What is left was wanted for a screen that is no longer coming.
    dropAhead();
    ahead_ = std::move(kept);
}

bool TextureCache::uploadable(const Ahead& ahead) const {
    if (!ahead.slot->done.load(std::memory_order_acquire)) return false;
    // What logs a line (missing, unreadable, sized only by decoding) waits until the picture is
    // asked for, so the log reads as without loading ahead.
    const PreparedPicture& ready = ahead.slot->prepared;
    return !ready.path.empty() && (ready.size || (ready.image && showsPixels()));
}

// Finished pictures that cannot be uploaded are left out, so waiting for this to reach zero does
// not hang on a missing file.
size_t TextureCache::onTheirWay() const {
    return static_cast<size_t>(std::count_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
        return !a.slot->done.load(std::memory_order_acquire) || uploadable(a);
    }));
}

int TextureCache::uploadLoaded(std::chrono::nanoseconds budget) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int uploaded = 0;
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (!uploadable(*it)) {
            ++it;
            continue;
        }
        const PreparedPicture& ready = it->slot->prepared;
        // Read now, because load() below moves the image away. A picture known only by its size
        // counts as 0 pixels, so its estimated cost is nothing.
        const double pixels = ready.image ? static_cast<double>(ready.image->width) * ready.image->height : 0;
        // The first of a frame always goes, so loading moves on; the others only when they are
        // likely to fit what is left of the budget.
        const auto spent = Clock::now() - start;
        // At 2 ns per pixel a 1000 by 1000 picture is expected to take 2 ms; with 1.5 ms left it
        // waits. The loop stops there instead of trying smaller ones, which keeps the order of
        // urgency.
        if (uploaded > 0 &&
            (spent >= budget ||
             spent + std::chrono::nanoseconds(static_cast<int64_t>(pixels * uploadNanosPerPixel_)) > budget))
            break;
        Ahead ahead = std::move(*it);
        it = ahead_.erase(it);
        PreparedPicture& prepared = ahead.slot->prepared;
        Entry entry;
        entry.path = prepared.path;
        const size_t missingBefore = missing_.size();
        const auto uploadStart = Clock::now();
        load(ahead.name, std::move(entry), std::move(prepared));
        if (pixels > 0) {
            const double took =
                static_cast<double>(std::chrono::nanoseconds(Clock::now() - uploadStart).count());
            // A moving average: at 2 ns per pixel, an upload that took 5 gives 0.7 * 2 + 0.3 * 5 =
            // 2.9, so one slow upload shifts the estimate only partly.
            uploadNanosPerPixel_ = 0.7 * uploadNanosPerPixel_ + 0.3 * (took / pixels);
        }
        // load() adds the name to missing_ when it fails, so an unchanged size means success. The
        // returned total also includes refused pictures.
        if (missing_.size() == missingBefore) ++counts_.uploadedAhead;
        ++uploaded;
    }
    return uploaded;
}

void TextureCache::waitForWorkers() {
    // Needs no null check on workers_: ahead_ is filled only while a pool exists.
    for (const Ahead& ahead : ahead_)
        workers_->finishNow(ahead.ticket);
}

void TextureCache::finishLoading() {
    waitForWorkers();
    // The largest budget lets every uploadable picture through; missing or unreadable ones stay in
    // ahead_ until they are asked for.
    uploadLoaded(std::chrono::nanoseconds::max());
}

size_t TextureCache::releaseUnused(const std::set<std::string>& keep) {
    size_t released = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture->referenceCount() == 1 && !keep.count(it->first)) {
            // erase() returns the next entry, so the iterator is advanced only in the other
            // branch.
            it = entries_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

} // namespace engine
