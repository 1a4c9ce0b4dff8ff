/*
 * Gathers loads into one pending batch from two sides, pictures pushed by the texture cache's
 * request observer and sounds pulled from the audio call log, and each poll files that batch under
 * the scene noted by the poll before.
 */
#include "hosts/common/LoadRecorder.h"

#include "app/GameServices.h"
#include "shared/SceneName.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

namespace host {

LoadRecorder::LoadRecorder(GameServices& services, engine::RecordingAudio& audio)
    : services_(services), audio_(audio) {
    audio_.setKeepCalls(true);
    services_.textures().setRequestObserver([this](const std::string& name) {
        // A path into an asset folder differs from build to build; the list keeps it relative.
        for (const std::string& folder : services_.textures().searchFolders()) {
            const std::string prefix = folder + "/";
            if (name.starts_with(prefix)) return addOnce(pending_.picturePaths, name.substr(prefix.size()));
        }
        addOnce(pending_.pictures, name);
    });
}

LoadRecorder::~LoadRecorder() {
    // The observer captures this, so it has to go before the recorder does.
    services_.textures().setRequestObserver({});
}

void LoadRecorder::poll() {
    for (const engine::AudioCall& call : audio_.calls()) {
        if (call.op == engine::AudioOp::EffectPlay || call.op == engine::AudioOp::EffectPreload)
            addOnce(pending_.effects, call.file);
        else if (call.op == engine::AudioOp::MusicPlay)
            addOnce(pending_.music, call.file);
    }
    audio_.clearCalls();
    mergeLoadLists(lists_, {{onShow_, pending_}});
    pending_ = {};
    // Noted last, after the merge: a scene that came up in this frame owns the loads from the next
    // batch on.
    onShow_ = sceneName(sceneOnShow(services_.director().getRunningScene()));
}

} // namespace host
