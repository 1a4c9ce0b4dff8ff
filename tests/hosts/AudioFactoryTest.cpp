/*
 * Checks that the factory's engine really is the mixer; null would fail too.
 */
#include "hosts/sdl/AudioFactory.h"

#include "engine/audio/SdlMixerAudio.h"

#include <gtest/gtest.h>

TEST(AudioFactory, GivesTheMixerWhenADeviceOpens) {
    auto audio = host::createAudioEngine();
    EXPECT_NE(dynamic_cast<engine::SdlMixerAudio*>(audio.get()), nullptr);
}
