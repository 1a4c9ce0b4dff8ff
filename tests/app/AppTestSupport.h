#pragma once
// Shared by the app tests: a host shell that records its calls, a data folder of its own per game, and
// services built on the null renderer and the recording backends.

#include "app/GameServices.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/RecordingMessageBox.h"
#include "shared/GameState.h"
#include "shared/HostShell.h"
#include "tests/support/TempFiles.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class RecordingHostShell : public HostShell {
public:
    struct Call {
        std::string className, method, signature;
        std::optional<std::string> argument;
        std::optional<bool> flag = std::nullopt;
        bool operator==(const Call&) const = default;
    };
    void callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override {
        calls->push_back({className, method, signature, argument});
    }
    void callStaticWithFlag(const std::string& className, const std::string& method,
                            const std::string& signature, const std::string& text, bool flag) override {
        calls->push_back({className, method, signature, text, flag});
    }
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
};

// Services on a given data folder, or on one of their own that goes with them; the recorders stay
// reachable through the pointers.
struct TestGame {
    explicit TestGame(std::filesystem::path dataDir = {}, std::string language = "en") {
        if (dataDir.empty()) {
            ownFolder = std::make_unique<testsupport::TempFolder>();
            dataDir = ownFolder->path();
        }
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

    std::unique_ptr<testsupport::TempFolder> ownFolder; // before the services: outlives them
    std::unique_ptr<GameServices> services;
    std::shared_ptr<std::vector<RecordingHostShell::Call>> hostCalls;
    engine::RecordingAudio* audio = nullptr;
    engine::RecordingMessageBox* messages = nullptr;
};

// Class name of the running scene's main layer (its first child).
std::string runningLayerClass();

} // namespace apptest
