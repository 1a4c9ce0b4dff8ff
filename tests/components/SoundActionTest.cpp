/*
 * Drives a sound action through the engine's sequence and layer on simulated time, then checks
 * what reached the recording audio engine. Each test starts a sequence with `runVoice`, moves the
 * clock with `step`, and reads back only the effect plays and stops. The action's own id links the
 * two sides: it is 0 until the sound starts and afterwards must match the id in the recorded stop.
 */
#include "ComponentTestKit.h"

#include "components/SoundAction.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"

using engine::AudioCall;
using engine::AudioOp;

namespace {

class SoundActionTest : public comptest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        layer = engine::Layer::create();
        scene->addChild(layer);
    }
    // The sequence the scenes run: an optional delay, then the sound for `duration`.
    engine::RefPtr<SoundAction> runVoice(float delay, float duration) {
        auto sound = SoundAction::create("voice.mp3", duration);
        layer->runAction(engine::Sequence::create(engine::DelayTime::create(delay), sound));
        return sound;
    }
    // Leaves out every other audio call, so the counts and indexes in the tests refer to effect
    // plays and stops alone.
    std::vector<AudioCall> effectCalls() const {
        std::vector<AudioCall> out;
        for (const AudioCall& c : audio.calls())
            if (c.op == AudioOp::EffectPlay || c.op == AudioOp::EffectStop) out.push_back(c);
        return out;
    }
    engine::RefPtr<engine::Layer> layer;
};

TEST_F(SoundActionTest, PlaysWhenItStartsAndStopsWhenItsTimeIsUp) {
    auto sound = runVoice(1.0f, 2.5f);
    // The clock stands at 0.99 s, just inside the 1 s delay. The next step takes it to 1.01 s,
    // when the sound must have started.
    step(0.99);
    EXPECT_TRUE(effectCalls().empty());
    EXPECT_EQ(sound->getID(), 0u);
    step(0.02);
    ASSERT_EQ(effectCalls().size(), 1u);
    EXPECT_EQ(effectCalls()[0], AudioCall::withFile(AudioOp::EffectPlay, "voice.mp3", sound->getID(), false));
    EXPECT_NE(sound->getID(), 0u);
    EXPECT_TRUE(audio.isEffectPlaying(sound->getID()));
    // Now at 3.41 s, before the end at 1 + 2.5 = 3.5 s; the 0.2 s step after it reaches 3.61 s and
    // must bring the stop.
    step(2.4);
    EXPECT_EQ(effectCalls().size(), 1u) << "still within its 2.5 s";
    step(0.2);
    ASSERT_EQ(effectCalls().size(), 2u);
    EXPECT_EQ(effectCalls()[1], AudioCall::withId(AudioOp::EffectStop, sound->getID()));
    EXPECT_FALSE(audio.isEffectPlaying(sound->getID()));
}

struct CutCase {
    const char* name;
    double cutAt; // seconds after the sequence started
    bool replaceScene;
    bool expectPlayed;
};

TEST_F(SoundActionTest, CutShortInEitherPhase) {
    const std::vector<CutCase> cases = {
        {"actions stopped during the delay: never plays", 0.5, false, false},
        {"scene left during the delay: never plays", 0.5, true, false},
        {"actions stopped while playing: stops at once", 2.0, false, true},
        {"scene left while playing: stops at once", 2.0, true, true},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one recorder, so calls left from the previous case would spoil the
        // counts.
        audio.clearCalls();
        auto sound = runVoice(1.0f, 3.5f);
        step(c.cutAt);
        if (c.replaceScene) {
            auto next = engine::Scene::create();
            director.replaceScene(next);
            // The fixture's `scene` and `layer` must follow the replacement, or the next case
            // would run its sequence on the scene that was left.
            scene = next;
            layer = engine::Layer::create();
            scene->addChild(layer);
        } else {
            layer->stopAllActions();
        }
        const auto calls = effectCalls();
        if (!c.expectPlayed) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(sound->getID(), 0u);
        } else {
            // An assertion rather than an expectation, because the lines below index both entries.
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[0].op, AudioOp::EffectPlay);
            EXPECT_EQ(calls[1], AudioCall::withId(AudioOp::EffectStop, sound->getID()));
        }
        // Longer than the whole 1 + 3.5 s sequence, so an action that survived the cut would show
        // itself by a late play or a second stop.
        step(5.0);
        EXPECT_EQ(effectCalls().size(), calls.size()) << "nothing more once cut";
    }
}

TEST_F(SoundActionTest, ReverseAndCloneAreNewActionsWithTheSameFileAndDuration) {
    auto sound = runVoice(0, 2.0f);
    step(0.1);
    // The original must already hold an id, otherwise the check for 0 on the copies would prove
    // nothing.
    ASSERT_NE(sound->getID(), 0u);
    for (const engine::RefPtr<SoundAction>& copy : {sound->clone(), sound->reverse()}) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), sound.get());
        EXPECT_EQ(copy->getFileName(), "voice.mp3");
        EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
        EXPECT_EQ(copy->getID(), 0u) << "does not share the running effect's id";
    }
    // A clone run on its own gets an id of its own and stops only that one.
    auto copy = sound->clone();
    layer->runAction(copy);
    step(0.1);
    EXPECT_NE(copy->getID(), sound->getID());
    // Stops the clone while both sounds are still within their 2 s, so the original can only be
    // silent if the wrong id was stopped.
    layer->stopAction(copy);
    EXPECT_TRUE(audio.isEffectPlaying(sound->getID()));
    EXPECT_FALSE(audio.isEffectPlaying(copy->getID()));
}

} // namespace
