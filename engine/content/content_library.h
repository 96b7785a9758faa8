#pragma once
// Everything authored, as loaded from the baked content folder: the JSON documents (scene
// layouts, prefabs, data assets, tables), the sprites (baked PNG) and the sound clips (baked WAV).
// Immutable once loaded, so worlds share one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/media.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace brasslyn {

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
    // Changes whenever a file is added, removed or renamed, a document's text changes, or a
    // picture's size or a clip's format does (what the content check reads); 0 for an empty library.
    uint64_t fingerprint() const { return fingerprint_; }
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
    uint64_t fingerprint_ = 0;
    std::map<std::string, nlohmann::json> documents_;
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, AudioClip> clips_;
    std::vector<SceneEntry> buildScenes_;
    std::vector<AssetEntry> assets_;
};

}  // namespace brasslyn
