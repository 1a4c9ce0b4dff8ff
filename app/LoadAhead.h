#pragma once
// Loads ahead what the screen on show will need. When a scene comes on show (a transition's
// incoming scene from the transition's start), its load list is named to the texture cache and the
// audio engine, and held pictures the list does not name are released once nothing uses them.
// After each frame the pictures the workers have finished are uploaded, within a time budget.

#include "app/LoadLists.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AudioEngine;
class TextureCache;
} // namespace engine

class LoadAhead {
public:
    static constexpr std::chrono::nanoseconds kUploadBudget = std::chrono::milliseconds(4);
    static constexpr int kPictureWorkers = 2;

    // Borrowed; they must outlive it. Paths into the asset folders are found once, here.
    LoadAhead(const LoadLists& lists, engine::TextureCache& textures, engine::AudioEngine& audio);

    // Before the launch builds its first scene: names what the launch loads and waits for it (no
    // frame is due yet, and the workers share the decoding).
    void beforeLaunch();
    // After each frame, with the director's running scene.
    void afterFrame(engine::Scene* running);
    // The renderer changed, which drops what was on its way: name the list on show again.
    void renameOnShow();
    const std::string& onShow() const { return onShow_; }

private:
    void name(const std::string& scene);

    // Each scene's pictures by the names the cache is asked for.
    std::map<std::string, std::vector<std::string>> pictures_;
    const LoadLists& lists_;
    engine::TextureCache& textures_;
    engine::AudioEngine& audio_;
    engine::RefPtr<engine::Scene> running_; // held so that a new scene at a freed one's address counts
    std::string onShow_;
    uint64_t removals_ = 0;
};
