#pragma once
// The text atlas of a skeleton: page pictures and the named regions packed into them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasPage {
    std::string name; // picture file, relative to the atlas file
    int width = 0;    // 0 when the atlas does not say; the picture's own size is used then
    int height = 0;
    bool premultipliedAlpha = false;
    float scale = 1;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // Where the packed pixels sit in the page, as the picture's upright width and height; a rotated
    // region occupies height × width page pixels, turned 90° clockwise.
    int x = 0, y = 0, width = 0, height = 0;
    // The picture before whitespace was stripped, and where the packed part sits in it (from the
    // picture's lower-left corner).
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool rotated = false;
    int index = -1;
};

struct Atlas {
    std::string directory; // folder of the atlas file, where page pictures are looked for first
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // Index into regions, or -1.
    int findRegion(std::string_view name) const;
};

struct AtlasResult {
    std::optional<Atlas> atlas;
    std::string error;
};

// Both the older ("xy:", "size:", "orig:", "offset:") and the newer ("bounds:", "offsets:") styles.
// `source` names the text in error messages.
AtlasResult parseAtlas(std::string_view text, std::string_view source);

} // namespace engine
