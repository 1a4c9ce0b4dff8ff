#pragma once
// Records what each screen loads while it is on show: every picture the texture cache is asked
// for and every sound played or preloaded, under the scene on show when it was asked (before the
// first frame: the launch). What one walkthrough records is one part of app/load-ahead.txt.

#include "app/LoadLists.h"

#include <cstddef>
#include <string>

class GameServices;

namespace engine {
class RecordingAudio;
} // namespace engine

namespace host {

class LoadRecorder {
public:
    // `audio` must keep its calls. Both are borrowed and must outlive the recorder.
    LoadRecorder(GameServices& services, engine::RecordingAudio& audio);
    ~LoadRecorder();
    LoadRecorder(const LoadRecorder&) = delete;
    LoadRecorder& operator=(const LoadRecorder&) = delete;

    // After each frame: what was asked since the last call goes to the scene on show until now.
    void poll();
    const LoadLists& lists() const { return lists_; }

private:
    GameServices& services_;
    engine::RecordingAudio& audio_;
    SceneLoads pending_;
    std::string onShow_ = kLaunchLoads;
    LoadLists lists_;
};

} // namespace host
