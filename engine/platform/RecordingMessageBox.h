#pragma once
// Keeps every message box in order instead of showing it (tests, headless host).

#include "engine/platform/MessageBox.h"

#include <functional>
#include <vector>

namespace engine {

class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string title;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    // `onShow`, when given, is told of each message as it comes (the headless trace).
    explicit RecordingMessageBox(std::function<void(const Shown&)> onShow = {})
        : onShow_(std::move(onShow)) {}
    void show(const std::string& title, const std::string& text) override;
    const std::vector<Shown>& shown() const { return shown_; }

private:
    std::function<void(const Shown&)> onShow_;
    std::vector<Shown> shown_;
};

} // namespace engine
