#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"

#include <SDL_image.h>

#include <filesystem>

namespace engine {
namespace {

TextureCache*& currentCache() {
    static TextureCache* cache = nullptr;
    return cache;
}

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace

TextureCache* TextureCache::current() {
    return currentCache();
}
void TextureCache::setCurrent(TextureCache* cache) {
    currentCache() = cache;
}

std::string TextureCache::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    std::filesystem::path p(name);
    if (p.is_absolute()) return isFile(p) ? name : std::string();
    for (const auto& folder : folders_) {
        auto candidate = std::filesystem::path(folder) / p;
        if (isFile(candidate)) return candidate.string();
    }
    return isFile(p) ? name : std::string();
}

RefPtr<Texture> TextureCache::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.texture;
}

RefPtr<Texture> TextureCache::load(const std::string& name, Entry entry, const std::optional<Image>& image) {
    if (!image) {
        log("TextureCache: cannot read picture \"%s\": %s", name.c_str(), IMG_GetError());
        missing_.insert(name);
        return nullptr;
    }
    auto texture = makeRef<Texture>(name, image->width, image->height);
    if (renderer_ && !renderer_->upload(*texture, *image)) {
        missing_.insert(name);
        return nullptr;
    }
    entry.texture = texture;
    entries_[name] = std::move(entry);
    return texture;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto found = find(name)) return found;
    if (missing_.count(name)) return nullptr;
    std::string path = fullPathFor(name);
    if (path.empty()) {
        log("TextureCache: picture \"%s\" not found", name.c_str());
        missing_.insert(name);
        return nullptr;
    }
    Entry entry;
    entry.path = path;
    return load(name, std::move(entry), Image::load(path));
}

RefPtr<Texture> TextureCache::addImageData(const std::string& key, std::span<const uint8_t> encoded) {
    if (auto found = find(key)) return found;
    Entry entry;
    entry.encoded.assign(encoded.begin(), encoded.end());
    auto image = Image::decode(entry.encoded);
    return load(key, std::move(entry), image);
}

void TextureCache::removeTexture(const std::string& name) {
    entries_.erase(name);
    missing_.erase(name);
}

void TextureCache::removeAll() {
    entries_.clear();
    missing_.clear();
}

size_t TextureCache::decodedBytes() const {
    size_t bytes = 0;
    for (const auto& [name, entry] : entries_)
        bytes +=
            static_cast<size_t>(entry.texture->width()) * static_cast<size_t>(entry.texture->height()) * 4;
    return bytes;
}

int TextureCache::reloadAll() {
    int failed = 0;
    for (auto& [name, entry] : entries_) {
        auto image = entry.path.empty() ? Image::decode(entry.encoded) : Image::load(entry.path);
        if (!image || !renderer_ || !renderer_->upload(*entry.texture, *image)) {
            // Keep the size for layout; the picture just stops drawing.
            entry.texture->setNative(entry.texture->width(), entry.texture->height(), nullptr);
            log("TextureCache: cannot reload picture \"%s\"", name.c_str());
            ++failed;
        }
    }
    return failed;
}

} // namespace engine
