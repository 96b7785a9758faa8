#pragma once
// One machine-gun piece on the challenge's piece board: its picture is faded up when it is won.
#include "engine/core/game_object.h"

namespace brasslyn {

struct ActivePiece {
    Ref<GameObject> pieceGO;
    template <class V>
    void Reflect(V& v) {
        v("pieceGO", pieceGO);
    }
};

}  // namespace brasslyn
