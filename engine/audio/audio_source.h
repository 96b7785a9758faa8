#pragma once
// A sound emitter on an object. Play() plays its clip on the source's own voice (restarting it);
// PlayOneShot() adds an overlapping voice each call, so rapid shots are all heard; Stop() ends the
// clip and every one-shot still sounding; Pause()/UnPause() hold and continue them where they were.
// Mute silences the source while its voices run on, so music unmuted later is as far on as the time
// spent muted.
//
// Trace: "sound" {name, source, volume, muted} for every clip or one-shot that starts. A looping
// Play() is music instead: "music" {state, name, source} with state "play" (adds volume and muted),
// "stop", "pause", "unpause", "mute" or "unmute", each only when it changes what a looping clip
// does.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace brasslyn {

struct AudioClip;

class AudioSource : public Component {
    BRASSLYN_CLASS(AudioSource, Component)
  public:
    AudioSource();

    template <class V>
    void Reflect(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("loop", loop_);
        v("mute", mute_);
        v("playOnAwake", playOnAwake_);
    }

    const AudioClip* clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(const AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; one-shots play at volume × their scale
    bool loop() const { return loop_; }
    void SetLoop(bool loop);  // takes effect at the next Play()
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // True while the clip or any one-shot is sounding (muted counts, paused does not).
    bool isPlaying() const;
    bool isPaused() const;  // something is held by Pause()
    // Seconds into the clip played by Play(); 0 when it is not playing.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1.0f;
    };
    AudioBackend& Backend() const;
    bool MusicActive() const;  // the clip is a looping one and is playing or paused
    void StopClip();
    void EmitMusic(const char* state) const;
    void EmitSound(const AudioClip& clip, float volume) const;

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    VoiceId clipVoice_;
    bool clipLoops_ = false;  // the loop flag clipVoice_ started with
    std::vector<OneShot> oneShots_;
};

}  // namespace brasslyn
