#pragma once
// The one sound manager: background music on its own source, effects as one-shots on one effect
// source, or on a pooled source of their own. The music and sound switches gate everything.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/data_asset.h"
#include "engine/content/media.h"
#include "game/base/mono_singleton.h"
#include "game/base/pool_polling.h"
#include "game/feedback/audio_type.h"

namespace brasslyn {

struct AudioData {
    AudioType audioType = AudioType::CLICK;
    const AudioClip* audioClip = nullptr;
    template <class V>
    void Reflect(V& v) {
        v("audioType", audioType);
        v("audioClip", audioClip);
    }
};

// The effect table.
class AudioAsset : public DataAsset {
    BRASSLYN_CLASS(AudioAsset, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("audioDataSet", audioDataSet);
    }
    std::vector<AudioData> audioDataSet;
    // Clips by type, a flat table indexed by the type's value: every shot looks its sounds up here.
    static constexpr size_t kClipSlots = [] {
        size_t n = 0;
        for (auto [type, name] : EnumNames<AudioType>::kTable) n = std::max(n, static_cast<size_t>(type) + 1);
        return n;
    }();
    std::array<const AudioClip*, kClipSlots> dicClips{};

    // The first entry of a type wins.
    void InitDic();
    const AudioClip* GetClip(AudioType type) const;
};

class AudioSourcePool : public PoolPolling<AudioSource> {
  public:
    using PoolPolling::PoolPolling;
    bool IsActive(AudioSource* source) override { return source->isPlaying(); }
    AudioSource* GetSource() { return Get(); }
};

class AudioManager : public MonoSingleton<AudioManager> {
    BRASSLYN_CLASS(AudioManager, MonoSingleton<AudioManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("audioSourceTemplate", audioSourceTemplate);
        v("audioAsset", audioAsset);
        v("soundSource", soundSource);
        v("musicSource", musicSource);
    }

    Ref<AudioSource> audioSourceTemplate;
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    AssetRef<AudioAsset> audioAsset;
    Ref<AudioSource> soundSource;
    Ref<AudioSource> musicSource;
    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isInit = false;

    void Initiate() override;
    void OnInit();
    void PlayMusic(AudioType type, float volume, bool isLoop);
    void PauseMusic();
    void UnPauseMusic();
    void SetMusic(bool isOn);
    void SetSound(bool isOn);
    void PlayOnceShot(AudioType type);
    void PlayOnceShot(const AudioClip* clip);
    void PlaySound(AudioType type);
    void PlaySound(const AudioClip* clip);
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    const AudioClip* GetClip(AudioType type) const;
    AudioSource* GetSource();
};

}  // namespace brasslyn
