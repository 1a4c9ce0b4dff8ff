#pragma once
// Stands a parental gate before anything that takes the child out of the game (the share sheet, the
// host's more-games, adverts and ratings). One gate at a time, over the running scene. The gate is on
// unless the settings key "ParentalGate" is false or the host turned it off for this process
// (`--no-parental-gate`); off, every request passes at once.
//
// The host that runs the game owns the keeper and installs it; with none installed nothing passes.

#include "components/ParentalGate.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>

class ParentalGateKeeper {
public:
    enum class Event { Open, Passed, Failed, Closed };
    using OnResult = std::function<void(bool passed)>;
    using Observer = std::function<void(const std::string& purpose, Event event)>;

    explicit ParentalGateKeeper(bool hostAllowsGate = true) : hostAllowsGate_(hostAllowsGate) {}
    ~ParentalGateKeeper();
    ParentalGateKeeper(const ParentalGateKeeper&) = delete;
    ParentalGateKeeper& operator=(const ParentalGateKeeper&) = delete;

    bool enabled() const;
    // Opens a gate for `purpose` over the running scene; `onResult` runs once, when it is passed
    // (true), fails or is closed (false). At once: true when the gate is off; false while another
    // gate is open, during a scene transition or with no scene.
    void request(const std::string& purpose, OnResult onResult);
    ParentalGate* openGate() const { return open_.get(); }

    // Gate events for traces; the counts are for robustness runs.
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    long openedCount() const { return opened_; }
    long passedCount() const { return passed_; }

    // Borrowed, installed by the host.
    static ParentalGateKeeper* current();
    static void setCurrent(ParentalGateKeeper* keeper);

    // The game's way in: the installed keeper's request, or false at once with none installed.
    static void ask(const std::string& purpose, OnResult onResult);

private:
    void notify(const std::string& purpose, Event event);

    bool hostAllowsGate_;
    engine::RefPtr<ParentalGate> open_;
    Observer observer_;
    long opened_ = 0, passed_ = 0;
};
