#pragma once
// Pictures by file name, loaded once. Names are looked up in an ordered list of folders: the
// override folder (real art dropped in by name) first, then the generated assets.

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace engine {

class TextureCache {
public:
    explicit TextureCache(Renderer* renderer = nullptr) : renderer_(renderer) {}

    // The cache the nodes use; borrowed, set by the host.
    static TextureCache* current();
    static void setCurrent(TextureCache* cache);

    Renderer* renderer() const { return renderer_; }
    // A new drawing surface: call reloadAll() next so the held textures work with it.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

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
    // theirs; returns how many failed.
    int reloadAll();

private:
    struct Entry {
        RefPtr<Texture> texture;
        std::string path;             // read from this file, or
        std::vector<uint8_t> encoded; // from these bytes
        bool decoded = false;         // false: only its size was read
    };
    RefPtr<Texture> load(const std::string& name, Entry entry, std::span<const uint8_t> bytes);
    enum class Realized { Shown, Unreadable, Refused }; // refused: by the renderer
    // Gives `entry.texture` the picture in `bytes` for the current renderer: decoded and uploaded,
    // or only sized when the renderer shows no pixels. An unreadable picture's reason goes to `why`.
    Realized realize(const std::string& name, Entry& entry, std::span<const uint8_t> bytes, std::string& why);
    bool showsPixels() const { return renderer_ != nullptr && renderer_->showsPixels(); }

    Renderer* renderer_;
    std::vector<std::string> folders_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> missing_;
};

} // namespace engine
