#pragma once
// Everything authored, as loaded from the baked content folder: the JSON documents (scene
// layouts, prefabs, data assets, tables), the sprites (baked PNG) and the sound clips (baked WAV).
// Immutable once loaded, so worlds share one. A document may be parsed when it is first asked for
// (see Parse); that happens under a lock, so worlds on several threads can still share one.
#include <map>
#include <memory>
#include <mutex>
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
    // When the documents are parsed. Everything: all while loading, every problem in errors (what the
    // content check and the tools use). OnFirstUse: each one the first time it is asked for, except
    // the build list, the data assets and the sprite settings, which the index needs at once; a
    // document that then fails to parse is logged with the same message and reads as missing (a start
    // on content that passed the check, where none can fail).
    enum class Parse { Everything, OnFirstUse };
    // Reads every JSON file under root, and indexes every PNG and WAV. Problems are appended to
    // errors (file and JSON path); what could be read is still usable.
    static std::shared_ptr<ContentLibrary> Load(const std::string& root, std::vector<ContentError>& errors,
                                                Parse parse = Parse::Everything);
    // An empty library for tests that build their own documents.
    static std::shared_ptr<ContentLibrary> Empty();

    const std::string& root() const { return root_; }
    // Changes whenever a file is added, removed or renamed, a document's text changes, or a
    // picture's size or a clip's format does (what the content check reads); 0 for an empty library.
    uint64_t fingerprint() const { return fingerprint_; }
    // A parsed document by its path relative to the root ("prefabs/handguns/Glock.json").
    const nlohmann::json* Document(const std::string& relativePath) const;
    // Whether the folder holds the document, without parsing it.
    bool HasDocument(const std::string& relativePath) const;
    void AddDocument(const std::string& relativePath, nlohmann::json doc);  // tests and tools
    // Every document, all parsed (each failure logged; ParseRemaining reports them instead).
    const std::map<std::string, nlohmann::json>& documents() const;
    // Parses every document not parsed yet; returns the problems of those that do not parse.
    std::vector<ContentError> ParseRemaining() const;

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
    // Parses a document still held as text (the lock held); nullptr when it does not parse.
    const nlohmann::json* ParseHeld(std::map<std::string, std::string>::iterator held,
                                    std::vector<ContentError>* errors) const;
    void IndexSpriteSettings(const std::string& rel, const nlohmann::json& doc,
                             std::vector<ContentError>& errors);
    std::string root_;
    uint64_t fingerprint_ = 0;
    mutable std::mutex parsing_;
    mutable std::map<std::string, nlohmann::json> documents_;  // parsed
    mutable std::map<std::string, std::string> held_;          // read but not parsed yet: the text
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, AudioClip> clips_;
    std::vector<SceneEntry> buildScenes_;
    std::vector<AssetEntry> assets_;
};

}  // namespace brasslyn
