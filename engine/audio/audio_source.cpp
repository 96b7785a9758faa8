/*
 * Turns a component's play, pause, volume and mute calls into voices on the world's audio backend,
 * and traces the sounds that start and the changes to looping music. The source keeps only
 * handles, one for its clip and a list for its one-shots; the backend decides whether each still
 * sounds. Settings changed while there is no world are just stored, and the next Play passes them
 * on. Trace entries that depend on a voice's state are written before the backend call that
 * changes that state.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {

BRASSLYN_REGISTER(AudioSource)

namespace {
// Trace volumes to four places, so 0.8 reads as 0.8 and not as the float's 0.800000011920929.
double TraceVolume(float v) {
    // Widened to double first, since a float result would bring the long tail back: 0.8f scales to
    // about 8000.0001, rounds to 8000 and divides to 0.8.
    return std::round(static_cast<double>(v) * 1e4) / 1e4;
}
// Enough for a machine gun's overlapping shots and casing drops; more only grows the list once.
constexpr size_t kOneShotsReserved = 16;
}  // namespace

AudioSource::AudioSource() {
    oneShots_.reserve(kOneShotsReserved);
}

// Fetched anew by each operation because AudioSystem::backend() also advances the voice clocks, so
// the states read next are current. Needs a world; callers that may run without one test
// worldPtr() first.
AudioBackend& AudioSource::Backend() const {
    return AudioSystem::Of(world()).backend();
}

void AudioSource::SetClip(const AudioClip* clip) {
    // Setting the same clip again leaves its voice playing rather than cutting it.
    if (clip == clip_) return;
    // Must come before clip_ changes: the "stop" entry takes its name from clip_ and would
    // otherwise name the new clip. One-shots play on.
    StopClip();
    clip_ = clip;
    if (clip_ && worldPtr()) Backend().Load(*clip_);  // decoded now, not at the first shot
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!worldPtr()) return;
    AudioBackend& backend = Backend();
    backend.SetVolume(clipVoice_, volume_);
    // Worked out from the stored scale, not from the voice's present volume, so repeated changes
    // do not build up and a fade to 0 can be undone. A one-shot of scale 0.5 goes to 0.2 after
    // SetVolume(0.4).
    for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (!worldPtr()) return;
    AudioBackend& backend = Backend();
    // A source with no looping clip under way changes silently; the flag still reaches its next
    // voices through Play and PlayOneShot.
    if (MusicActive()) EmitMusic(mute ? "mute" : "unmute");
    backend.SetMuted(clipVoice_, mute);
    for (const OneShot& shot : oneShots_) backend.SetMuted(shot.voice, mute);
}

void AudioSource::Play() {
    if (!clip_) {
        Debug::LogWarning("AudioSource {}: Play() without a clip", gameObject().HierarchyPath());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AudioSource {}: cannot play while disabled or inactive",
                          gameObject().HierarchyPath());
        return;
    }
    AudioBackend& backend = Backend();
    backend.Stop(clipVoice_);  // a restart, not a stop: no "music stop" in the trace
    clipVoice_ = backend.Play(*clip_, volume_, loop_, mute_, id());
    // Kept apart from loop_, which SetLoop may change while this voice runs on. Later music
    // entries must follow how the voice was started.
    clipLoops_ = loop_;
    // No voice was given, so nothing is traced as started.
    if (!clipVoice_) return;
    if (clipLoops_)
        EmitMusic("play");
    else
        EmitSound(*clip_, volume_);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource {}: PlayOneShot() without a clip", gameObject().HierarchyPath());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AudioSource {}: cannot play {} while disabled or inactive",
                          gameObject().HierarchyPath(), clip->name);
        return;
    }
    AudioBackend& backend = Backend();
    // Drops handles of ended shots before adding one, so the list does not grow with every shot
    // ever fired. Paused shots stay, since UnPause needs them.
    std::erase_if(oneShots_, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Stopped; });
    float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    VoiceId voice = backend.Play(*clip, volume, false, mute_, id());
    if (!voice) return;
    // Stores the scale as given, not the clamped product. With volume 0.5 and scale 3 the shot
    // plays at 1, and a later SetVolume(0.2) brings it to 0.6.
    oneShots_.push_back({voice, volumeScale});
    EmitSound(*clip, volume);
}

void AudioSource::Stop() {
    if (!worldPtr()) return;
    StopClip();
    AudioBackend& backend = Backend();
    for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::StopClip() {
    if (!clipVoice_ || !worldPtr()) return;
    // Asked before the voice is stopped, because MusicActive reads the voice's state.
    if (MusicActive()) EmitMusic("stop");
    Backend().Stop(clipVoice_);
    clipVoice_ = {};
}

void AudioSource::Pause() {
    if (!worldPtr()) return;
    AudioBackend& backend = Backend();
    // Checked while the voice still plays, so pausing twice traces one "pause".
    if (clipLoops_ && backend.State(clipVoice_) == VoiceState::Playing) EmitMusic("pause");
    backend.Pause(clipVoice_);
    for (const OneShot& shot : oneShots_) backend.Pause(shot.voice);
}

void AudioSource::UnPause() {
    if (!worldPtr()) return;
    AudioBackend& backend = Backend();
    if (clipLoops_ && backend.State(clipVoice_) == VoiceState::Paused) EmitMusic("unpause");
    backend.Resume(clipVoice_);
    for (const OneShot& shot : oneShots_) backend.Resume(shot.voice);
}

bool AudioSource::isPlaying() const {
    if (!worldPtr()) return false;
    AudioBackend& backend = Backend();
    if (backend.State(clipVoice_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Playing; });
}

bool AudioSource::isPaused() const {
    if (!worldPtr()) return false;
    AudioBackend& backend = Backend();
    if (backend.State(clipVoice_) == VoiceState::Paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Paused; });
}

float AudioSource::time() const {
    // Follows the clip's voice only; one-shots have no part in it.
    return worldPtr() ? Backend().Position(clipVoice_) : 0.0f;
}

bool AudioSource::MusicActive() const {
    return clipLoops_ && Backend().State(clipVoice_) != VoiceState::Stopped;
}

void AudioSource::Awake() {
    // Covers a clip that arrived without a load, through Reflect or through SetClip before there
    // was a world.
    if (clip_) Backend().Load(*clip_);
}

void AudioSource::OnEnable() {
    // Runs at every enabling, not just the first; as OnDisable stopped the clip, it starts again
    // from the beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::EmitMusic(const char* state) const {
    world().trace().Emit("music", [&](Trace::Json& j) {
        j["state"] = state;
        j["name"] = clip_ ? clip_->name : "";
        j["source"] = gameObject().HierarchyPath();
        // Compared as a string_view, since == on two char pointers would compare addresses.
        if (std::string_view(state) == "play") {
            j["volume"] = TraceVolume(volume_);
            j["muted"] = mute_;
        }
    });
}

void AudioSource::EmitSound(const AudioClip& clip, float volume) const {
    world().trace().Emit("sound", [&](Trace::Json& j) {
        j["name"] = clip.name;
        j["source"] = gameObject().HierarchyPath();
        j["volume"] = TraceVolume(volume);
        j["muted"] = mute_;
    });
}

}  // namespace brasslyn
