// The generated assets load through the engine as the game loads them: pictures decode, particle
// lists give emitter settings and a texture, skeletons bind to their atlases and every title
// animation moves them, and sounds play under SDL's dummy audio driver.

#include "tests/assets/AssetFiles.h"

#include "engine/audio/SdlMixerAudio.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/Plist.h"
#include "engine/render/Image.h"
#include "engine/render/PictureSize.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace asset_test;

namespace {
std::string path_of(const std::string& name) {
    return asset_dir() + "/" + name;
}
} // namespace

// Compares two ways of learning a picture's size with the manifest: a full decode, and pictureSize
// on the raw bytes. Both must agree, or layouts would differ between a real renderer and the null
// one.
TEST(EngineLoad, EveryPictureDecodesAtItsSize) {
    for (const auto& e : manifest()) {
        if (e.kind != "picture") continue;
        auto image = engine::Image::load(path_of(e.name));
        ASSERT_TRUE(image.has_value()) << e.name;
        EXPECT_EQ(image->width, e.width) << e.name;
        EXPECT_EQ(image->height, e.height) << e.name;
        // What the null renderer reads instead of decoding.
        const std::string bytes = read_file(path_of(e.name));
        EXPECT_EQ(
            engine::pictureSize(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())),
            (engine::PictureSize{e.width, e.height}))
            << e.name;
    }
}

// Samples single pixels by alpha, where 0 is fully clear and 255 fully opaque.
TEST(EngineLoad, TransparentTargetAndIrisHaveTheRightPixels) {
    auto hidden = engine::Image::load(path_of("hidden.png"));
    ASSERT_TRUE(hidden.has_value());
    // Every seventh pixel in both directions is enough of a sample and keeps the number of checks
    // low.
    for (int y = 0; y < hidden->height; y += 7)
        for (int x = 0; x < hidden->width; x += 7)
            EXPECT_EQ(hidden->pixel(x, y).a, 0) << x << "," << y;
    auto iris = engine::Image::load(path_of("round_fade_iris.png"));
    ASSERT_TRUE(iris.has_value());
    EXPECT_EQ(iris->pixel(iris->width / 2, iris->height / 2).a, 0) << "the centre is the hole";
    EXPECT_EQ(iris->pixel(0, 0).a, 255) << "the corners are black";
    // Opaque 60 pixels from the centre, so the hole reaches less than 60 pixels that way.
    EXPECT_EQ(iris->pixel(iris->width / 2, iris->height / 2 + 60).a, 255) << "the hole is small";
}

// Takes each list through parsePlist, then particleConfigFromPlist, then its texture. The ASSERT
// after each stage stops the test before an empty result is dereferenced.
TEST(EngineLoad, ParticleListsGiveSettingsAndATexture) {
    for (const auto& e : manifest()) {
        if (e.kind != "plist") continue;
        std::string text = read_file(path_of(e.name));
        auto plist = engine::parsePlist(text, e.name);
        ASSERT_TRUE(plist.dict.has_value()) << e.name << ": " << plist.error;
        auto config = engine::particleConfigFromPlist(*plist.dict, e.name);
        ASSERT_TRUE(config.config.has_value()) << e.name << ": " << config.error;
        EXPECT_GT(config.config->maxParticles, 0) << e.name;
        EXPECT_GT(config.config->life.value, 0) << e.name;
        const std::string& texture = config.config->textureFileName;
        // A texture file in the asset folder is used first; the image data inside the list is
        // decoded only when there is no such file.
        if (std::filesystem::exists(path_of(texture))) {
            EXPECT_TRUE(engine::Image::load(path_of(texture)).has_value()) << e.name << ": " << texture;
        } else {
            auto bytes = engine::decodeEmbeddedImage(config.config->textureImageData);
            ASSERT_TRUE(bytes.encoded.has_value()) << e.name << ": " << bytes.error;
            auto image = engine::Image::decode(*bytes.encoded);
            ASSERT_TRUE(image.has_value()) << e.name << ": embedded texture";
            EXPECT_EQ(engine::pictureSize(*bytes.encoded), (engine::PictureSize{image->width, image->height}))
                << e.name << ": embedded texture";
        }
    }
}

// Builds each skeleton from its atlas and JSON, notes where its bones stand in the setup pose,
// then plays each animation until some bone has left that pose.
TEST(EngineLoad, SkeletonsBindToTheirAtlasAndEveryAnimationMovesThem) {
    const std::vector<std::string> animations = {"Idle",     "Idle_Eb",   "Happy",
                                                 "Happy_Eb", "Look_Left", "Look_Right"};
    int skeletons = 0;
    for (const auto& e : manifest()) {
        if (e.kind != "skeleton") continue;
        ++skeletons;
        const ManifestEntry* atlas_entry = nullptr;
        // Skeleton and atlas are paired by character and format, so the doctor's 3.8 skeleton does
        // not get his 4.x atlas. The pointer stays good because the manifest list lives for the
        // whole run.
        for (const auto& a : manifest())
            if (a.kind == "atlas" && a.params.value("character", "") == e.params.value("character", "") &&
                a.params.value("format", "") == e.params.value("format", ""))
                atlas_entry = &a;
        ASSERT_NE(atlas_entry, nullptr) << e.name;
        auto atlas = engine::parseAtlas(read_file(path_of(atlas_entry->name)), atlas_entry->name);
        ASSERT_TRUE(atlas.atlas.has_value()) << atlas_entry->name << ": " << atlas.error;
        auto shared = std::make_shared<const engine::Atlas>(*atlas.atlas);
        auto json = engine::parseSkeletonJson(read_file(path_of(e.name)), shared, e.name);
        ASSERT_TRUE(json.data) << e.name << ": " << json.error;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(json.skipped.empty())
            << e.name << " holds parts the engine skips: " << json.skipped.front();
        for (const auto& name : animations) {
            // A new skeleton for each animation, so that a pose left by the one before cannot pass
            // for movement.
            engine::Skeleton skeleton(json.data);
            skeleton.setToSetupPose();
            // World positions are worked out from the local pose, so this must run before they are
            // recorded.
            skeleton.updateWorldTransform();
            std::vector<engine::Vec2> setup;
            for (const auto& bone : skeleton.bones())
                setup.push_back(bone.worldPosition());
            std::vector<float> setup_turn;
            // Turns are kept as well as positions: a bone that only rotates about its own origin
            // does not change its world position.
            for (const auto& bone : skeleton.bones())
                setup_turn.push_back(bone.worldRotationX());
            engine::AnimationState state(json.data);
            ASSERT_TRUE(state.setAnimation(1, name, true)) << e.name << ": " << name;
            bool moved = false;
            // 40 steps of 1/60 s cover the first two thirds of a second; the loop ends early once
            // something has moved.
            for (int frame = 0; frame < 40 && !moved; ++frame) {
                // The order matters: update advances the time, apply writes the local pose and
                // updateWorldTransform carries it to the world values. Without the last step the
                // comparison would still see the setup pose.
                state.update(1.0f / 60);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
                for (size_t i = 0; i < skeleton.bones().size(); ++i) {
                    auto p = skeleton.bones()[i].worldPosition();
                    // The two axis distances are added, so 0.3 across and 0.3 up make 0.6 and
                    // count as movement, while rounding noise stays under the limit.
                    if (std::abs(p.x - setup[i].x) + std::abs(p.y - setup[i].y) > 0.5f ||
                        std::abs(skeleton.bones()[i].worldRotationX() - setup_turn[i]) > 0.5f)
                        moved = true;
                }
            }
            EXPECT_TRUE(moved) << e.name << ": " << name << " moves nothing in its first 40 frames";
        }
    }
    EXPECT_EQ(skeletons, 3) << "doctor and patient in the 3.8 form, the doctor also in the 4.x form";
}

// Starts each sound and asks at once whether it is playing; it does not wait for the end.
TEST(EngineLoad, EverySoundPlaysUnderTheDummyDriver) {
    auto audio = engine::SdlMixerAudio::open();
    ASSERT_TRUE(audio) << "the mixer did not open, not even with the dummy driver";
    for (const auto& e : manifest()) {
        if (e.kind != "sound") continue;
        // Music and effects go through separate calls, so each recipe is checked by its own query.
        if (e.recipe == "music") {
            audio->playBackgroundMusic(path_of(e.name), true);
            EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << e.name;
            // Stopped before the next entry, so music still running cannot make the next check
            // pass.
            audio->stopBackgroundMusic();
            continue;
        }
        // The id ties the check to this very effect and not to another one still sounding.
        unsigned id = audio->playEffect(path_of(e.name), false);
        EXPECT_TRUE(audio->isEffectPlaying(id)) << e.name << " did not start";
        audio->stopAllEffects();
    }
}
