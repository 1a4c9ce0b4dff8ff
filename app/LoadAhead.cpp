#include "app/LoadAhead.h"

#include "shared/SceneName.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"

#include <set>

LoadAhead::LoadAhead(const LoadLists& lists, engine::TextureCache& textures, engine::AudioEngine& audio)
    : lists_(lists), textures_(textures), audio_(audio) {
    textures_.startLoadingAhead(kPictureWorkers);
    for (const auto& [scene, loads] : lists_) {
        std::vector<std::string>& names = pictures_[scene];
        names = loads.pictures;
        for (const std::string& relative : loads.picturePaths)
            if (std::string path = textures_.fullPathFor(relative); !path.empty()) addOnce(names, path);
    }
}

void LoadAhead::name(const std::string& scene) {
    static const SceneLoads noSounds;
    static const std::vector<std::string> noPictures;
    auto sounds = lists_.find(scene);
    const SceneLoads& loads = sounds == lists_.end() ? noSounds : sounds->second;
    auto it = pictures_.find(scene);
    const std::vector<std::string>& pictures = it == pictures_.end() ? noPictures : it->second;
    textures_.loadAhead(pictures);
    audio_.loadAhead(loads.effects, loads.music);
    textures_.releaseUnused(std::set<std::string>(pictures.begin(), pictures.end()));
}

void LoadAhead::beforeLaunch() {
    onShow_ = kLaunchLoads;
    name(onShow_);
    textures_.finishLoading();
}

void LoadAhead::afterFrame(engine::Scene* running) {
    if (running != running_.get()) {
        // A transition shows its incoming scene from its start; when it ends, that scene runs on
        // its own and what the outgoing one held can go.
        running_ = running;
        onShow_ = sceneName(sceneOnShow(running));
        name(onShow_);
    } else if (textures_.removals() != removals_) {
        // The game emptied the cache (to share a screenshot): what it still shows comes back.
        name(onShow_);
    }
    removals_ = textures_.removals();
    textures_.uploadLoaded(kUploadBudget);
}

void LoadAhead::renameOnShow() {
    name(onShow_);
}
