/*
 * Binds a sound effect to the lifetime of an interval action: startWithTarget plays the file and
 * keeps the effect id, and stop uses that id to silence the effect.
 */
#include "components/SoundAction.h"

#include "engine/audio/AudioEngine.h"

engine::RefPtr<SoundAction> SoundAction::create(const std::string& fileName, float duration) {
    engine::RefPtr<SoundAction> action(new SoundAction());
    if (!action->initWithFileAndDuration(fileName, duration)) return nullptr;
    return action;
}

bool SoundAction::initWithFileAndDuration(const std::string& fileName, float duration) {
    if (!initWithDuration(duration)) return false;
    fileName_ = fileName;
    effectId_ = 0;
    return true;
}

void SoundAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    if (engine::AudioEngine* audio = engine::AudioEngine::current())
        effectId_ = audio->playEffect(fileName_, false);
}

void SoundAction::stop() {
    engine::ActionInterval::stop();
    engine::AudioEngine* audio = engine::AudioEngine::current();
    // Id 0 marks that no effect was started, so there is nothing to stop.
    if (audio && effectId_ != 0) audio->stopEffect(effectId_);
}

engine::RefPtr<engine::Action> SoundAction::cloneAction() const {
    return create(fileName_, getDuration());
}

// A sound has no reverse, so this gives the same forward action as cloneAction.
engine::RefPtr<engine::Action> SoundAction::reverseAction() const {
    return create(fileName_, getDuration());
}
