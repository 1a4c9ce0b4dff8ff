#pragma once
// Shared by the app tests: a host shell that records its calls, a fresh data folder per test, and
// services built on the null renderer and the recording backends.

#include "app/GameServices.h"
#include "app/GameState.h"
#include "app/HostShell.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/RecordingMessageBox.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace apptest {

class RecordingHostShell : public HostShell {
public:
    struct Call {
        std::string className, method, signature;
        std::optional<std::string> argument;
        bool operator==(const Call&) const = default;
    };
    void callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override {
        calls->push_back({className, method, signature, argument});
    }
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
};

inline std::filesystem::path freshFolder(const std::string& name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-apptest-" + name + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Services on a fresh (or given) data folder; the recorders stay reachable through the pointers.
struct TestGame {
    explicit TestGame(std::filesystem::path dataDir = freshFolder("game"), std::string language = "en") {
        resetGameState();
        GameServicesConfig config;
        config.dataDir = dataDir;
        config.deviceLanguage = std::move(language);
        config.analytics = AnalyticsSettings{"http://127.0.0.1:1", "Test App", "UA-TEST-1"};
        auto shell = std::make_unique<RecordingHostShell>();
        hostCalls = shell->calls;
        config.hostShell = std::move(shell);
        auto recordingAudio = std::make_unique<engine::RecordingAudio>();
        audio = recordingAudio.get();
        config.audio = std::move(recordingAudio);
        auto box = std::make_unique<engine::RecordingMessageBox>();
        messages = box.get();
        config.messageBox = std::move(box);
        services = std::make_unique<GameServices>(std::move(config));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            services->frame(1.0 / 60);
    }

    std::unique_ptr<GameServices> services;
    std::shared_ptr<std::vector<RecordingHostShell::Call>> hostCalls;
    engine::RecordingAudio* audio = nullptr;
    engine::RecordingMessageBox* messages = nullptr;
};

// Class name of the running scene's main layer (its first child).
std::string runningLayerClass();

} // namespace apptest
