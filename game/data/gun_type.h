/*
 * Numbers the handguns from 0 to 11 and the machine guns from 12 to 22, so that one comparison can
 * tell the families apart. The two counts, the range test and the name table all depend on that
 * layout and must change together with the enum.
 */
#pragma once
// The key of every gun model. The value is what the profile stores, so the numbering is fixed.
#include <cstdint>
#include <utility>

#include "engine/core/reflect.h"

namespace brasslyn {

enum class GunType : int32_t {
    Astra_900_gold = 0,
    Aston_Dated = 1,
    Beretta92 = 2,
    Cz75 = 3,
    Derringer_Cobra = 4,
    Desert = 5,
    Ez9 = 6,
    Glock = 7,
    M1991 = 8,
    MP8 = 9,
    RugerGs32N = 10,
    SteachkinAPS = 11,
    AK_47 = 12,
    BREN = 13,
    Fn_Fal = 14,
    FN_MAG = 15,
    HOTCHKISS_M1922 = 16,
    M240V = 17,
    MG5A2 = 18,
    MK60V = 19,
    PKR = 20,
    RPD = 21,
    SIV = 22,
};

// Also the first machine-gun value, since the handguns start at 0 without gaps; 12 and 11 together
// cover all 23 models.
constexpr int kHandgunCount = 12;
constexpr int kMachineGunCount = 11;
// SteachkinAPS at 11 passes and AK_47 at 12 doesn't. The lower bound rejects negative values that
// a cast could produce.
constexpr bool IsHandgun(GunType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) < kHandgunCount;
}

template <>
struct EnumNames<GunType> {
    static constexpr bool kDefined = true;
    // Pairs each value with its spelling in the enum. A model added to GunType needs its own row
    // here, as nothing in the table is generated from the enum.
    static constexpr std::pair<GunType, const char*> kTable[] = {
        {GunType::Astra_900_gold, "Astra_900_gold"},
        {GunType::Aston_Dated, "Aston_Dated"},
        {GunType::Beretta92, "Beretta92"},
        {GunType::Cz75, "Cz75"},
        {GunType::Derringer_Cobra, "Derringer_Cobra"},
        {GunType::Desert, "Desert"},
        {GunType::Ez9, "Ez9"},
        {GunType::Glock, "Glock"},
        {GunType::M1991, "M1991"},
        {GunType::MP8, "MP8"},
        {GunType::RugerGs32N, "RugerGs32N"},
        {GunType::SteachkinAPS, "SteachkinAPS"},
        {GunType::AK_47, "AK_47"},
        {GunType::BREN, "BREN"},
        {GunType::Fn_Fal, "Fn_Fal"},
        {GunType::FN_MAG, "FN_MAG"},
        {GunType::HOTCHKISS_M1922, "HOTCHKISS_M1922"},
        {GunType::M240V, "M240V"},
        {GunType::MG5A2, "MG5A2"},
        {GunType::MK60V, "MK60V"},
        {GunType::PKR, "PKR"},
        {GunType::RPD, "RPD"},
        {GunType::SIV, "SIV"},
    };
};

}  // namespace brasslyn
