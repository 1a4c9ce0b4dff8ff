/*
 * Reads the manifest once into plain entries for the tests to loop over, and checks PNG and MP3
 * bytes by hand, without a picture or sound library. Bad input comes back as a value: a file that
 * cannot be opened reads as an empty string, which the manifest reader turns into an empty list,
 * png_size into nullopt and mp3_frame_run into 0. The tests decide what counts as a failure.
 */
#pragma once
// Shared reading of the asset manifest and of the generated asset folder for the asset tests.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace asset_test {

inline std::string source_dir() {
    return VELMORA_SOURCE_DIR;
}
inline std::string asset_dir() {
    return std::string(VELMORA_BINARY_DIR) + "/assets";
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ManifestEntry {
    std::string name, kind, recipe;
    int width = 0, height = 0;
    nlohmann::json params;
};

// Filled by the lambda on the first call and never changed after, so references to it and pointers
// from find_entry stay good for the whole run.
inline const std::vector<ManifestEntry>& manifest() {
    static const std::vector<ManifestEntry> entries = [] {
        std::vector<ManifestEntry> out;
        // The last argument turns exceptions off: broken JSON gives a discarded value, caught on
        // the next line.
        auto doc = nlohmann::json::parse(read_file(source_dir() + "/assets/manifest.json"), nullptr, false);
        if (doc.is_discarded() || !doc.contains("assets")) return out;
        for (const auto& a : doc["assets"]) {
            ManifestEntry e;
            e.name = a.value("name", "");
            e.kind = a.value("kind", "");
            e.recipe = a.value("recipe", "");
            // Entries without a size keep 0 by 0.
            if (a.contains("size")) {
                e.width = a["size"][0].get<int>();
                e.height = a["size"][1].get<int>();
            }
            e.params = a.value("params", nlohmann::json::object());
            out.push_back(e);
        }
        return out;
    }();
    return entries;
}

inline const ManifestEntry* find_entry(const std::string& name) {
    for (const auto& e : manifest())
        if (e.name == name) return &e;
    return nullptr;
}

// Width and height from a PNG's IHDR chunk; nullopt when the bytes are not a PNG.
inline std::optional<std::pair<int, int>> png_size(const std::string& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes, the furthest
    // the reads below go.
    if (bytes.size() < 24 ||
        bytes.compare(0, 8, std::string(reinterpret_cast<const char*>(signature), 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // Big-endian: the bytes 0, 0, 3, 0 give 3 * 256 = 768.
    auto be32 = [&](size_t at) {
        return int((uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
                   (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]));
    };
    return std::make_pair(be32(16), be32(20));
}

// Counts MPEG-1/2 layer III frames that follow each other from the first sync after an ID3v2 tag;
// 0 when the bytes hold no run of valid frames.
inline int mp3_frame_run(const std::string& b) {
    size_t at = 0;
    // The tag size holds 7 bits a byte and leaves out the 10-byte header: 0, 0, 2, 1 is 2 * 128 +
    // 1 = 257, so the search starts at 267.
    if (b.size() > 10 && b.compare(0, 3, "ID3") == 0)
        at = 10 + ((uint8_t(b[6]) & 0x7f) << 21 | (uint8_t(b[7]) & 0x7f) << 14 | (uint8_t(b[8]) & 0x7f) << 7 |
                   (uint8_t(b[9]) & 0x7f));
    static const int rates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int srate[] = {44100, 48000, 32000, 0};
    int frames = 0;
    while (at + 4 <= b.size()) {
        uint8_t h1 = uint8_t(b[at + 1]), h2 = uint8_t(b[at + 2]);
        bool sync = uint8_t(b[at]) == 0xff && (h1 & 0xe0) == 0xe0;
        int version = (h1 >> 3) & 3, layer = (h1 >> 1) & 3, bitrate = h2 >> 4, rate = (h2 >> 2) & 3,
            pad = (h2 >> 1) & 1;
        // Turns down reserved versions and rates, other layers, and free or invalid bitrates. This
        // also keeps hz below from being 0. After a first frame, a bad header ends the run.
        if (!sync || version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3) {
            if (frames > 0) break;
            ++at; // still looking for the first frame
            continue;
        }
        bool v1 = version == 3;
        int kbps = v1 ? rates1[bitrate] : rates2[bitrate];
        int hz = srate[rate] >> (v1 ? 0 : (version == 2 ? 1 : 2));
        // 128 kbps at 44100 Hz without padding gives 144000 * 128 / 44100 = 417 bytes, the
        // distance to the next header.
        size_t length = size_t((v1 ? 144000 : 72000) * kbps / hz + pad);
        if (length < 4) break;
        ++frames;
        at += length;
    }
    return frames;
}

} // namespace asset_test
