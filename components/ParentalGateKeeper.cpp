/*
 * Puts a gate over the running scene and turns its outcome into a yes or no for the caller. ask()
 * forwards to the installed keeper; request() answers at once when the gate is off or cannot open,
 * and otherwise the gate's finish callback answers later. open_ marks the standing gate and is
 * what limits the keeper to one at a time.
 */
#include "components/ParentalGateKeeper.h"

#include "components/ParentalGate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace {
ParentalGateKeeper* installed = nullptr;
// Above everything a scene puts on itself (panels, boards and hints stay below 10000).
constexpr int kGateZOrder = 100000;
} // namespace

ParentalGateKeeper* ParentalGateKeeper::current() {
    return installed;
}
void ParentalGateKeeper::setCurrent(ParentalGateKeeper* keeper) {
    installed = keeper;
}

ParentalGateKeeper::~ParentalGateKeeper() {
    // A keeper already replaced through setCurrent() must not uninstall its successor.
    if (installed == this) installed = nullptr;
    // A gate still standing must not call back into a keeper that is gone.
    if (open_) open_->forgetResult();
}

void ParentalGateKeeper::ask(const std::string& purpose, OnResult onResult) {
    if (ParentalGateKeeper* keeper = current()) {
        keeper->request(purpose, std::move(onResult));
        return;
    }
    engine::log("parental gate for '%s' refused: no gate keeper", purpose.c_str());
    if (onResult) onResult(false);
}

// The host's refusal wins over the setting; without a settings store the gate stays on.
bool ParentalGateKeeper::enabled() const {
    if (!hostAllowsGate_) return false;
    const engine::SettingsStore* store = engine::SettingsStore::current();
    return store == nullptr || store->getBoolForKey("ParentalGate", true);
}

void ParentalGateKeeper::notify(const std::string& purpose, Event event) {
    if (observer_) observer_(purpose, event);
}

void ParentalGateKeeper::request(const std::string& purpose, OnResult onResult) {
    // An empty callback becomes a no-op, so the paths below can call it without a test.
    if (!onResult) onResult = [](bool) {};
    if (!enabled()) {
        onResult(true);
        return;
    }
    engine::Director* director = engine::Director::current();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    // The order matters: director is dereferenced only once scene is known to be non-null, which
    // implies a director.
    const char* refusal = open_              ? "another gate is open"
                          : scene == nullptr ? "no scene is running"
                          : director->isInTransition() || director->hasPendingSceneChange()
                              ? "the scene is changing"
                              : nullptr;
    if (refusal) {
        engine::log("parental gate for '%s' refused: %s", purpose.c_str(), refusal);
        onResult(false);
        return;
    }
    engine::RefPtr<ParentalGate> gate =
        ParentalGate::create([this, purpose, onResult](ParentalGate::Result result) {
            // Cleared before anyone is told, so a new request made from onResult is not refused
            // because of this gate. The gate survives the reset because its finish() holds a
            // reference to itself.
            open_.reset();
            const bool passed = result == ParentalGate::Result::Passed;
            if (passed) ++passed_;
            notify(purpose, passed                                   ? Event::Passed
                            : result == ParentalGate::Result::Failed ? Event::Failed
                                                                     : Event::Closed);
            onResult(passed);
        });
    if (!gate) {
        engine::log("parental gate for '%s' refused: it could not be built", purpose.c_str());
        onResult(false);
        return;
    }
    // Set before the Open event goes out, so a request made by the observer finds this gate and is
    // refused.
    open_ = gate;
    ++opened_;
    scene->addChild(gate, kGateZOrder);
    notify(purpose, Event::Open);
}
