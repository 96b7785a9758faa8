#pragma once
// Everything authored, as loaded from the baked content folder: the JSON documents (scene
// layouts, prefabs, data assets, tables), the sprites (baked PNG) and the sound clips (baked WAV).
// Immutable once loaded, so worlds share one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace brasslyn {

// A picture: a region of a baked PNG. Its world size is its pixel size / pixelsPerUnit.
struct Sprite {
    std::string name;  // "art/handguns/Glock/body"
    std::string file;  // absolute path of the PNG
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left
    float pixelsPerUnit = 100.0f;
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

struct AudioClip {
    std::string name;  // "sounds/handgun/Glock_shot"
    std::string file;
    int frequency = 48000;
    int channels = 1;
    int64_t samples = 0;
    float length() const { return frequency > 0 ? static_cast<float>(samples) / frequency : 0.0f; }
};

struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    std::string file;  // relative to the content root, e.g. "scenes/menu.json"
};

class ContentLibrary {
  public:
    // Reads every JSON file under root, and indexes every PNG and WAV. Problems are appended to
    // errors (file and JSON path); what could be read is still usable.
    static std::shared_ptr<ContentLibrary> Load(const std::string& root, std::vector<ContentError>& errors);
    // An empty library for tests that build their own documents.
    static std::shared_ptr<ContentLibrary> Empty();

    const std::string& root() const { return root_; }
    // A parsed document by its path relative to the root ("prefabs/handguns/Glock.json").
    const nlohmann::json* Document(const std::string& relativePath) const;
    void AddDocument(const std::string& relativePath, nlohmann::json doc);  // tests and tools
    const std::map<std::string, nlohmann::json>& documents() const { return documents_; }

    const Sprite* FindSprite(const std::string& name) const;
    const AudioClip* FindClip(const std::string& name) const;
    const std::map<std::string, Sprite>& sprites() const { return sprites_; }
    const std::map<std::string, AudioClip>& clips() const { return clips_; }
    void AddSprite(Sprite sprite) { sprites_[sprite.name] = std::move(sprite); }
    void AddClip(AudioClip clip) { clips_[clip.name] = std::move(clip); }

    const std::vector<SceneEntry>& buildScenes() const { return buildScenes_; }
    const SceneEntry* SceneByIndex(int index) const;
    const SceneEntry* SceneByName(const std::string& name) const;
    void SetBuildScenes(std::vector<SceneEntry> scenes) { buildScenes_ = std::move(scenes); }

    // Data assets: documents under data/ with a "class" key; the name is the path below data/.
    struct AssetEntry {
        std::string name;
        std::string className;
        std::string file;
    };
    const std::vector<AssetEntry>& assetEntries() const { return assets_; }
    // Prefab documents live under prefabs/; the name is the path below it without ".json".
    const nlohmann::json* PrefabDocument(const std::string& name) const;

  private:
    void Index(std::vector<ContentError>& errors);
    void IndexSpriteSettings(const std::string& rel, const nlohmann::json& doc,
                             std::vector<ContentError>& errors);
    std::string root_;
    std::map<std::string, nlohmann::json> documents_;
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, AudioClip> clips_;
    std::vector<SceneEntry> buildScenes_;
    std::vector<AssetEntry> assets_;
};

// Sprite and clip fields are written by name.
template <>
struct FieldCodec<const Sprite*> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, const Sprite*& out, LoadContext& ctx, const std::string& path);
    static void Write(OrderedJson& j, const Sprite* const& value, WriteContext&) {
        j = value ? OrderedJson(value->name) : OrderedJson(nullptr);
    }
};
template <>
struct FieldCodec<const AudioClip*> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, const AudioClip*& out, LoadContext& ctx, const std::string& path);
    static void Write(OrderedJson& j, const AudioClip* const& value, WriteContext&) {
        j = value ? OrderedJson(value->name) : OrderedJson(nullptr);
    }
};

}  // namespace brasslyn
