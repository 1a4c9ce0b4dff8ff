#pragma once
// A timed action that plays a sound effect while it runs: the effect starts when the action starts
// (after whatever delay precedes it in a sequence) and is stopped when the action stops, at the end
// of its time or earlier when the node's actions are stopped.

#include "engine/actions/ActionInterval.h"

#include <string>

class SoundAction : public engine::ActionInterval {
    VELMORA_ACTION_TYPED(SoundAction, SoundAction)
public:
    // Null when the set-up fails.
    static engine::RefPtr<SoundAction> create(const std::string& fileName, float duration);
    bool initWithFileAndDuration(const std::string& fileName, float duration);

    void startWithTarget(engine::Node* target) override;
    void stop() override;

    const std::string& getFileName() const { return fileName_; }
    // The audio engine's id of the effect this action started; 0 until it started.
    unsigned getID() const { return effectId_; }

protected:
    // A new action with the same file and duration (never one sharing the effect id).
    engine::RefPtr<engine::Action> cloneAction() const override;
    engine::RefPtr<engine::Action> reverseAction() const override;

private:
    std::string fileName_;
    unsigned effectId_ = 0;
};
