#pragma once
// The two skeletal characters of the title screen (doctor and patient): bones, slots, region
// attachments and animations, written as a skeleton JSON (3.8 or 4.x form), a text atlas (older or
// newer form) and the atlas page picture.

#include <string>
#include <vector>

namespace assetgen {

struct Region {
    std::string name;
    int width = 0, height = 0;
    std::string recipe;   // drawing recipe of the region
    bool rotated = false; // stored turned 90° clockwise in the page
    int x = 0, y = 0;     // place in the page (top-left), set by packing
};

// The packed regions of a character ("doctor" or "patient"); empty for an unknown one.
std::vector<Region> atlas_regions(const std::string& character, int page_width);

// Every animation the title screen plays on the characters.
std::vector<std::string> animation_names();

// `format` is "3.8" or "4.1". Empty text for an unknown character.
std::string skeleton_json(const std::string& character, const std::string& format);
std::string atlas_text(const std::string& character, const std::string& format, const std::string& page,
                       int page_width, int page_height);

void register_skeleton_recipes(); // "atlas_page" and the region drawings

} // namespace assetgen
