#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"

namespace brasslyn {

class World;

// The data assets of one world, loaded from the content library on first request.
class AssetStore {
  public:
    explicit AssetStore(World& world) : world_(&world) {}
    // The first asset whose class is exactly T (a derived class does not answer for its base).
    template <class T>
    T* Get() {
        return static_cast<T*>(FirstOfClass(T::StaticClass()));
    }
    DataAsset* FirstOfClass(const ClassInfo& cls);
    DataAsset* Find(const std::string& name);
    // Loads every asset; returns the problems found (for the content check).
    std::vector<ContentError> LoadAll();
    // Adds an asset made in code (tests).
    DataAsset* Add(std::unique_ptr<DataAsset> asset);

  private:
    DataAsset* Load(const std::string& name, std::vector<ContentError>* errors);
    DataAsset* SearchFirstOfClass(const ClassInfo& cls);
    World* world_;
    struct Loaded {
        std::string name;
        std::unique_ptr<DataAsset> asset;  // empty when it failed to load
    };
    std::vector<Loaded> loaded_;  // only ever grows, so the first asset of a class stays first
    // The answers FirstOfClass has found, by class: a shot asks for a handful of classes, and this
    // short list saves it a walk over every loaded asset each time.
    struct FirstFound {
        const ClassInfo* cls;
        DataAsset* asset;
    };
    std::vector<FirstFound> firstOfClass_;
    std::vector<std::string> loading_;  // guards against assets that name each other in a loop
};

}  // namespace brasslyn
