#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/PictureSize.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TextureCache*& currentCache() {
    static TextureCache* cache = nullptr;
    return cache;
}

// Empty when unreadable: the decoder then refuses it like any other bad picture.
std::vector<uint8_t> readFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return {};
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
    return bytes;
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

TextureCache::Realized TextureCache::realize(const std::string& name, Entry& entry,
                                             std::span<const uint8_t> bytes, std::string& why) {
    Texture& texture = *entry.texture;
    entry.decoded = false;
    if (!showsPixels())
        if (auto size = pictureSize(bytes)) {
            texture.setNative(size->width, size->height, nullptr);
            return Realized::Shown;
        }
    auto image = Image::decode(bytes, &why);
    if (!image) return Realized::Unreadable;
    if (!showsPixels()) {
        log("TextureCache: size of picture \"%s\" not readable from its header; decoded", name.c_str());
        texture.setNative(image->width, image->height, nullptr);
        return Realized::Shown;
    }
    if (!renderer_->upload(texture, *image)) return Realized::Refused;
    entry.decoded = true;
    return Realized::Shown;
}

RefPtr<Texture> TextureCache::load(const std::string& name, Entry entry, std::span<const uint8_t> bytes) {
    entry.texture = makeRef<Texture>(name, 0, 0);
    std::string why;
    const Realized realized = realize(name, entry, bytes, why);
    if (realized != Realized::Shown) {
        if (realized == Realized::Unreadable)
            log("TextureCache: cannot read picture \"%s\": %s", name.c_str(), why.c_str());
        missing_.insert(name);
        return nullptr;
    }
    auto texture = entry.texture;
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
    const std::vector<uint8_t> bytes = readFile(path);
    return load(name, std::move(entry), bytes);
}

RefPtr<Texture> TextureCache::addImageData(const std::string& key, std::span<const uint8_t> encoded) {
    if (auto found = find(key)) return found;
    Entry entry;
    entry.encoded.assign(encoded.begin(), encoded.end());
    return load(key, std::move(entry), encoded);
}

void TextureCache::removeTexture(const std::string& name) {
    entries_.erase(name);
    missing_.erase(name);
}

void TextureCache::removeAll() {
    entries_.clear();
    missing_.clear();
}

void TextureCache::removeUnused() {
    std::erase_if(entries_, [](const auto& named) { return named.second.texture->referenceCount() == 1; });
}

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
    int failed = 0;
    for (auto& [name, entry] : entries_) {
        const std::vector<uint8_t> fromFile =
            entry.path.empty() ? std::vector<uint8_t>() : readFile(entry.path);
        const int width = entry.texture->width(), height = entry.texture->height();
        std::string why;
        if (realize(name, entry, entry.path.empty() ? std::span<const uint8_t>(entry.encoded) : fromFile,
                    why) != Realized::Shown) {
            // Keep the size for layout; the picture just stops drawing.
            entry.texture->setNative(width, height, nullptr);
            log("TextureCache: cannot reload picture \"%s\"", name.c_str());
            ++failed;
        }
    }
    return failed;
}

} // namespace engine
