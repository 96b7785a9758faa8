/*
 * Plays music through one fixed source and effects through either one-shots or pooled sources.
 * OnInit must run first: it builds the pool, fills the clip table and starts the background music,
 * and until then the play methods return without a sound. The music switch works by muting, so the
 * track keeps its place, while the sound switch blocks new effects and pauses the current source.
 * soundSource is shared state: PlaySound redirects it to the source it has just used.
 */
#include "game/feedback/audio_manager.h"

#include <exception>

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(AudioAsset)
BRASSLYN_REGISTER(AudioManager)

namespace {
// The play operations never let a failure stop the game.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}
}  // namespace

void AudioAsset::InitDic() {
    // Built again from the set each time, the first entry of a type winning, even one without a clip.
    std::array<bool, kClipSlots> taken{};
    dicClips = {};
    for (const AudioData& d : audioDataSet) {
        auto slot = static_cast<size_t>(d.audioType);
        // An out-of-range type is skipped. A negative one becomes a huge size_t, so the single
        // upper bound catches it too. The taken flags are needed because a null clip alone can't
        // show that a slot was already claimed.
        if (slot >= dicClips.size() || taken[slot]) continue;
        taken[slot] = true;
        dicClips[slot] = d.audioClip;
    }
}

const AudioClip* AudioAsset::GetClip(AudioType type) const {
    auto slot = static_cast<size_t>(type);
    // Null means an unknown type or a slot without a clip; the caller can't tell which.
    return slot < dicClips.size() ? dicClips[slot] : nullptr;
}

void AudioManager::Initiate() {
    world().DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnInit() {
    // A second call would replace the pool and restart the music, so it is ignored.
    if (isInit) return;
    // Must be set before the PlayMusic call below, which returns early while it is false.
    isInit = true;
    audioSourcePool = std::make_unique<AudioSourcePool>(audioSourceTemplate.get(), &transform());
    // The clip table has to be filled before PlayMusic looks up the background track.
    if (audioAsset) audioAsset->InitDic();
    PlayMusic(AudioType::BG_MUSIC, 0.5f, true);
}

const AudioClip* AudioManager::GetClip(AudioType type) const {
    return audioAsset ? audioAsset->GetClip(type) : nullptr;
}

void AudioManager::PlayMusic(AudioType type, float volume, bool isLoop) {
    if (!isInit || !musicSource) return;
    const AudioClip* clip = GetClip(type);
    if (!clip) {
        // A missing clip ends the current track as well, so the old music doesn't play on in place
        // of the one requested.
        musicSource->Stop();
        Debug::LogError("Miss AudioType :{}", EnumName(type));
        return;
    }
    musicSource->SetVolume(volume);
    musicSource->SetLoop(isLoop);
    musicSource->SetClip(clip);
    // With music switched off the track still starts, only muted, so SetMusic(true) can make it
    // heard without calling PlayMusic again.
    musicSource->SetMute(!isMusicOn);
    musicSource->Play();
}

void AudioManager::PauseMusic() {
    if (musicSource) musicSource->SetMute(true);
}

void AudioManager::UnPauseMusic() {
    if (musicSource) musicSource->SetMute(false);
}

void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    if (musicSource) musicSource->SetMute(!isOn);
}

void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    if (!soundSource) return;
    if (isOn)
        soundSource->UnPause();
    else
        soundSource->Pause();
}

void AudioManager::PlayOnceShot(AudioType type) {
    if (!isInit || !isSoundOn) return;
    Guarded([&] {
        // Creates the effect source on first use. The overload taking a clip doesn't: without a
        // source it throws, and Guarded logs the error.
        if (!soundSource) soundSource = gameObject().AddComponent<AudioSource>();
        if (const AudioClip* clip = GetClip(type)) soundSource->PlayOneShot(clip);
    });
}

void AudioManager::PlayOnceShot(const AudioClip* clip) {
    if (!isInit || !isSoundOn) return;
    Guarded([&] {
        if (!soundSource) throw std::runtime_error("the effect source is missing");
        if (clip) soundSource->PlayOneShot(clip);
    });
}

void AudioManager::PlaySound(AudioType type) {
    if (!isInit || !isSoundOn) return;
    // A type without a clip passes null here, and the overload then returns silently.
    PlaySound(GetClip(type));
}

void AudioManager::PlaySound(const AudioClip* clip) {
    if (!isInit || !isSoundOn || !clip) return;
    Guarded([&] {
        AudioSource* source = GetSource();
        if (!source) throw std::runtime_error("no pooled audio source");
        // From here on StopSound, PauseSound, UnPauseSound and SetSound act on this source, as do
        // later one-shots.
        soundSource = source;
        // Keeps the source under the manager's object, which Initiate marks to outlive scene
        // loads.
        source->transform().SetParent(&transform());
        source->SetClip(clip);
        // Set on each use because a pooled source may still carry settings from an earlier one.
        source->SetLoop(false);
        source->Play();
    });
}

void AudioManager::StopSound() {
    if (soundSource) soundSource->Stop();
}

void AudioManager::PauseSound() {
    if (soundSource) soundSource->Pause();
}

void AudioManager::UnPauseSound() {
    if (soundSource) soundSource->UnPause();
}

AudioSource* AudioManager::GetSource() {
    // Null before OnInit has built the pool; PlaySound turns a null source into a logged error.
    return audioSourcePool ? audioSourcePool->GetSource() : nullptr;
}

}  // namespace brasslyn
