#pragma once
// Sounds decoded as the game decodes them (SDL_mixer, 44.1 kHz stereo), as samples for measuring.

#include "tools/assetgen/Pcm.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace asset_test {

// Opens the mixer on SDL's dummy driver for as long as it lives.
class MixerForDecoding {
public:
    MixerForDecoding() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        if (open_) Mix_Init(MIX_INIT_MP3);
    }
    ~MixerForDecoding() {
        if (open_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerForDecoding(const MixerForDecoding&) = delete;
    MixerForDecoding& operator=(const MixerForDecoding&) = delete;
    bool open() const { return open_; }

    // The whole file as the mixer holds an effect: every sample it would play, padding dropped.
    std::optional<assetgen::Pcm> decode(const std::string& path) const {
        if (!open_) return std::nullopt;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return std::nullopt;
        assetgen::Pcm pcm;
        pcm.rate = 44100;
        pcm.channels = 2;
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        pcm.samples.reserve(chunk->alen / 2);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            pcm.samples.push_back(float(s[i]) / 32768.0f);
        Mix_FreeChunk(chunk);
        return pcm;
    }

private:
    bool open_ = false;
};

} // namespace asset_test
