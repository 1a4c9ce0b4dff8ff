/*
 * Plays music and effects through SDL_mixer. An effect name leads to a decoded chunk, kept until
 * the engine is destroyed, and the chunk is started on a channel whose slot in channelOwner_ then
 * holds the effect's id; later calls search those slots to find the channel again. loadAhead()
 * hands files to a worker, and the first play or preload takes the result over through
 * takeAhead(). The maps, slots and counters belong to the calling thread; a worker job touches
 * only its own AheadSound and its copies of the name and resolver.
 */
#include "engine/audio/SdlMixerAudio.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {

int mixVolume(float v) {
    return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME));
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undoes the successful init above, so that a retry starts the audio subsystem afresh and can
    // pick another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool openDeviceOrDummy() {
    if (openDevice()) return true;
    log("audio: no device (%s), using the dummy driver", SDL_GetError());
    // Override priority makes the hint win over a driver set in the environment. It must be set
    // before openDevice(), because the driver is chosen when the subsystem starts, and it is reset
    // afterwards so that later starts are not tied to the dummy.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) log("audio: dummy driver failed too (%s)", SDL_GetError());
    return ok;
}

} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(PathResolver resolver) {
    // The return value is the number of times the mixer has been opened, so anything but 0 means
    // someone else holds it.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        log("audio: a mixer is already open");
        return nullptr;
    }
    if (!openDeviceOrDummy()) return nullptr;
    // Decoders that fail to load only matter for their format; loads report them per file.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kInitialChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::move(resolver)));
}

SdlMixerAudio::SdlMixerAudio(PathResolver resolver)
    : resolver_(std::move(resolver)), channelOwner_(kInitialChannels, 0),
      // SDL keeps each thread's last error until the thread cleans up.
      workers_(std::make_unique<WorkerPool>(1, [] { SDL_TLSCleanup(); })) {}

SdlMixerAudio::~SdlMixerAudio() {
    // Workers decode with the device's format: joined, and their chunks freed, before it closes.
    workers_.reset();
    aheadEffects_.clear();
    aheadMusic_.clear();
    // Playback stops before the chunks and the music are freed, and both are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    music_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudio::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::string SdlMixerAudio::resolve(const std::string& file) const {
    return resolver_ ? resolver_(file) : file;
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Playback halts before the old track may be freed below. Asking for the current file again
    // skips loading and starts it from the beginning.
    Mix_HaltMusic();
    if (!music_ || musicFile_ != file) {
        // The music goes before its bytes, because it may still be streaming from them.
        music_.reset();
        musicBytes_.clear();
        musicFile_ = file;
        std::string path;
        // Empty bytes mean the worker could not read the file or found nothing in it. The path is
        // then resolved again and loaded directly, which also supplies the error text for the log.
        if (auto ahead = takeAhead(aheadMusic_, file); ahead && !ahead->bytes.empty()) {
            path = ahead->path;
            musicBytes_ = std::move(ahead->bytes);
            // The stream reads straight from musicBytes_ without copying, so that buffer must stay
            // unchanged for as long as music_ exists. The final 1 hands the stream to the mixer to
            // close.
            music_.reset(Mix_LoadMUS_RW(
                SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1));
        } else {
            path = resolve(file);
            music_.reset(Mix_LoadMUS(path.c_str()));
        }
        if (!music_) {
            log("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
            musicFile_.clear();
            return;
        }
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // Music takes a number of plays, so 1 means once, whereas Mix_PlayChannel() takes a number of
    // repeats, where 0 means once. In both, -1 loops without end.
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0)
        log("audio: music \"%s\": %s", file.c_str(), Mix_GetError());
}

void SdlMixerAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
}
void SdlMixerAudio::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudio::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}
bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

float SdlMixerAudio::getBackgroundMusicVolume() const {
    return musicVolume_;
}

namespace {

struct DecodedChunk {
    Mix_Chunk* chunk = nullptr;
    std::string error;
};

// Safe on a worker: the mixer only reads the device's format, and SDL keeps errors per thread.
DecodedChunk decodeChunk(const std::string& path) {
    // Opened here so a missing file is reported as such, not as a null stream.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    DecodedChunk decoded{stream ? Mix_LoadWAV_RW(stream, 1) : nullptr, {}};
    if (!decoded.chunk) decoded.error = Mix_GetError();
    return decoded;
}

std::vector<uint8_t> readWhole(const std::string& path) {
    std::vector<uint8_t> bytes;
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) return bytes;
    const Sint64 size = SDL_RWsize(stream);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        // A short read discards everything, so the caller sees either the whole file or an empty
        // vector.
        if (SDL_RWread(stream, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(stream);
    return bytes;
}

} // namespace

// Looks in the cache first, then among the sounds loaded ahead, and only then decodes on the
// calling thread. Entries stay until the destructor, so the returned pointer remains valid while
// channels play it.
Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second.get();
    std::string path, error;
    ChunkPtr chunk;
    if (auto ahead = takeAhead(aheadEffects_, file)) {
        path = ahead->path;
        chunk = std::move(ahead->chunk);
        error = ahead->error;
    } else {
        path = resolve(file);
        DecodedChunk decoded = decodeChunk(path);
        chunk.reset(decoded.chunk);
        error = decoded.error;
    }
    if (!chunk) log("audio: cannot play effect \"%s\": %s", path.c_str(), error.c_str());
    // A failed file is remembered too: silence, and no second log line or disk read.
    return chunks_.emplace(file, std::move(chunk)).first->second.get();
}

SdlMixerAudio::Ahead SdlMixerAudio::startAhead(const std::string& file, bool music) {
    Ahead ahead{0, std::make_shared<AheadSound>()};
    // The job captures copies and a shared pointer rather than this object, so the sound outlives
    // its entry in the map for as long as the job needs it.
    ahead.ticket = workers_->submit([sound = ahead.sound, resolver = resolver_, file, music] {
        sound->path = resolver ? resolver(file) : file;
        if (music) {
            sound->bytes = readWhole(sound->path);
        } else {
            DecodedChunk decoded = decodeChunk(sound->path);
            sound->chunk.reset(decoded.chunk);
            sound->error = std::move(decoded.error);
        }
        // The release store publishes the fields written above to the thread that sees done as
        // true with an acquire load.
        sound->done.store(true, std::memory_order_release);
    });
    return ahead;
}

std::shared_ptr<SdlMixerAudio::AheadSound>
SdlMixerAudio::takeAhead(std::unordered_map<std::string, Ahead>& from, const std::string& file) {
    auto it = from.find(file);
    if (it == from.end()) return nullptr;
    Ahead ahead = std::move(it->second);
    // A result is handed out once. For music this means that returning to an earlier track loads
    // it again, unless it has been named ahead anew.
    from.erase(it);
    if (!ahead.sound->done.load(std::memory_order_acquire)) {
        ++misses_;
        log("audio: \"%s\" was not ready ahead; finished at once", file.c_str());
        // Callers read the sound's fields as soon as this function returns, so the job must be
        // complete by the time finishNow() does.
        workers_->finishNow(ahead.ticket);
    }
    return ahead.sound;
}

void SdlMixerAudio::loadAhead(const std::vector<std::string>& effects,
                              const std::vector<std::string>& music) {
    // Effects already cached, including those that failed, and those already under way are
    // skipped, so naming the same sounds repeatedly starts no second job.
    for (const std::string& file : effects)
        if (!chunks_.count(file) && !aheadEffects_.count(file))
            aheadEffects_.emplace(file, startAhead(file, false));
    for (const std::string& file : music)
        if (!(music_ && musicFile_ == file) && !aheadMusic_.count(file))
            aheadMusic_.emplace(file, startAhead(file, true));
}

int SdlMixerAudio::channelOf(unsigned id) const {
    // Unused channels hold 0, so without this test id 0 would match one of them.
    if (id == 0) return -1;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) return static_cast<int>(ch);
    return -1;
}

int SdlMixerAudio::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    int count = static_cast<int>(channelOwner_.size());
    // When all channels are busy their number doubles up to the limit: 16, 32, 64. Beyond that -1
    // is returned and the new effect stays silent; running ones are not cut off.
    if (channel < 0 && count < kMaxChannels) {
        count = std::min(count * 2, kMaxChannels);
        Mix_AllocateChannels(count);
        channelOwner_.resize(static_cast<size_t>(count), 0);
        // Added channels do not know the current effects volume, so it is applied again before one
        // of them is used.
        Mix_Volume(-1, mixVolume(effectsVolume_));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop) {
    // The id is used up before anything can fail, so a silent effect also gets one of its own.
    unsigned id = nextId_++;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return id;
    int channel = playOnFreeChannel(chunk, loop);
    if (channel < 0) {
        log("audio: no free channel for \"%s\"", file.c_str());
        return id;
    }
    // Overwrites the id of the effect that had this channel before, which makes that older id
    // stale.
    channelOwner_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlMixerAudio::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Cleared only on an explicit stop. An effect that ends by itself leaves its id in the slot
    // until the channel is reused, which is why isEffectPlaying() also asks the mixer.
    channelOwner_[static_cast<size_t>(channel)] = 0;
}

void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0u);
}

void SdlMixerAudio::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudio::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlMixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Reaches the channels that exist now; playOnFreeChannel() covers those added later.
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

float SdlMixerAudio::getEffectsVolume() const {
    return effectsVolume_;
}

void SdlMixerAudio::preloadEffect(const std::string& file) {
    // The result is dropped because the cache keeps it, so a later playEffect() finds the chunk
    // ready.
    chunkFor(file);
}

} // namespace engine
