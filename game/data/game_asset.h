#pragma once
#include "engine/content/data_asset.h"

namespace brasslyn {

// Marks an authored asset as one the data registry hands out by its class.
class GameAsset : public DataAsset {
    BRASSLYN_CLASS(GameAsset, DataAsset)
  public:
    template <class V>
    void Reflect(V&) {}
};

}  // namespace brasslyn
