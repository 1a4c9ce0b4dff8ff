#pragma once
// One check per reader of outside text: reads an input as the game would and uses the result as the
// game does, and says whether what the game relies on held. The fuzz targets abort when a check
// fails; the regression test replays the inputs found so far through the same checks.

#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/Plist.h"
#include "engine/render/Image.h"
#include "engine/render/PictureSize.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/storage/SettingsCodec.h"
#include "fuzz/PngChunks.h"
#include "hosts/common/Script.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace fuzzcheck {

// A particle list: the dictionary, the particle settings from it, the embedded picture (base64 of
// gzip or zlib) and a second of the emitter.
inline bool plist(std::string_view text) {
    const engine::PlistResult plist = engine::parsePlist(text, "fuzz.plist");
    if (!plist.dict) return true;
    const engine::ParticleConfigResult config = engine::particleConfigFromPlist(*plist.dict, "fuzz.plist");
    if (!config.config) return true;
    if (!config.config->textureImageData.empty())
        engine::decodeEmbeddedImage(config.config->textureImageData);
    engine::ParticleEmitter emitter(*config.config);
    for (int i = 0; i < 60; ++i)
        emitter.update(1.0f / 60);
    return true;
}

// A skeleton's atlas: every region names a page that exists and is found by its name.
inline bool atlas(std::string_view text) {
    const engine::AtlasResult result = engine::parseAtlas(text, "fuzz.atlas");
    if (!result.atlas) return true;
    const engine::Atlas& a = *result.atlas;
    for (const engine::AtlasRegion& region : a.regions) {
        if (region.page < 0 || static_cast<size_t>(region.page) >= a.pages.size()) return false;
        const int found = a.findRegion(region.name);
        if (found < 0 || a.regions[static_cast<size_t>(found)].name != region.name) return false;
    }
    return true;
}

// Skeleton JSON with its atlas: atlas text, a NUL byte, then the JSON (no NUL: JSON only, against an
// empty atlas). A skeleton that reads is posed and animated for a while, as the drawing node does.
inline bool skeleton(std::string_view input) {
    std::string_view json = input;
    std::shared_ptr<const engine::Atlas> atlas;
    if (const size_t nul = json.find('\0'); nul != std::string_view::npos) {
        engine::AtlasResult parsed = engine::parseAtlas(json.substr(0, nul), "fuzz.atlas");
        if (parsed.atlas) atlas = std::make_shared<const engine::Atlas>(std::move(*parsed.atlas));
        json.remove_prefix(nul + 1);
    }
    const engine::SkeletonJsonResult result = engine::parseSkeletonJson(json, atlas, "fuzz.json");
    if (!result.data) return true;
    engine::Skeleton pose(result.data);
    pose.setToSetupPose();
    pose.updateWorldTransform();
    engine::AnimationState state(result.data);
    int track = 0;
    for (const auto& entry : result.data->animations) {
        state.setAnimation(track, entry.first, track % 2 == 0);
        state.addAnimation(track, entry.first, false, 0.1f);
        if (++track == 3) break;
    }
    for (int i = 0; i < 40; ++i) {
        state.update(i % 7 == 0 ? 0.5f : 1.0f / 60);
        state.apply(pose);
        pose.updateWorldTransform();
    }
    return true;
}

// The settings file: a file that reads writes back to text that reads as the same values (the
// store rewrites its file from what it read at every flush).
inline bool settings(std::string_view text) {
    std::string error;
    const auto values = engine::decodeSettings(text, error);
    if (!values) return true;
    const auto again = engine::decodeSettings(engine::encodeSettings(*values), error);
    return again && *again == *values;
}

// The headless script language: a script that parses writes back, command by command, to text that
// parses as the same command (what record mode relies on).
inline bool script(std::string_view text) {
    const host::Script parsed = host::parseScript(text);
    if (parsed.error) return true;
    for (const host::Command& c : parsed.commands) {
        const host::Script again = host::parseScript(host::formatCommand(c));
        if (again.error || again.commands.size() != 1) return false;
        host::Command back = again.commands.front();
        back.line = c.line;
        if (!(back == c)) return false;
    }
    return true;
}

// A picture file (PNG or JPEG) sized from its structure, as the null renderer sizes it, against the
// decoder the drawing renderers use on the same bytes: a size that comes out is the decoded size.
// Two cases are allowed: the decoder refusing a PNG whose chunks are whole but whose compressed
// pixels are not (the size reader does not inflate them; the game then shows an empty sprite on the
// drawing renderers, a sized one headless), and pictures of more than kDecodedPixels, whose size is
// only read here, to keep every input quick. A PNG is tried as it is and with its checksums made right.
inline bool pictureSizedAsDecoded(std::string_view bytes) {
    constexpr int64_t kDecodedPixels = int64_t{1} << 22;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const std::optional<engine::PictureSize> size = engine::pictureSize(data);
    if (!size || int64_t{size->width} * size->height > kDecodedPixels) return true;
    if (const std::optional<engine::Image> image = engine::Image::decode(data))
        return image->width == size->width && image->height == size->height;
    return bytes.starts_with("\x89PNG") && !png::pixelsWhole(data);
}

inline bool picture(std::string_view bytes) {
    if (!pictureSizedAsDecoded(bytes)) return false;
    return !bytes.starts_with("\x89PNG") || pictureSizedAsDecoded(png::withRightChecksums(bytes));
}

} // namespace fuzzcheck
