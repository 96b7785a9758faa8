#pragma once
// A timed-challenge record: the template in each handgun's catalogue entry, and the player's
// result in the profile.
#include "game/data/gun_type.h"

namespace brasslyn {

struct Challenge {
    bool hasPiece = false;
    int pieceID = 999;
    float maxTime = 0;
    float bestTime = 0;
    bool isPassed = false;
    GunType gunType = GunType::Astra_900_gold;

    Challenge Clone() const { return *this; }

    template <class V>
    void Reflect(V& v) {
        v("hasPiece", hasPiece);
        v("pieceID", pieceID);
        v("maxTime", maxTime);
        v("bestTime", bestTime);
        v("isPassed", isPassed);
        v("gunType", gunType);
    }
};

}  // namespace brasslyn
