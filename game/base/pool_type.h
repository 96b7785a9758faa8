#pragma once
#include <utility>
#include <vector>

#include "engine/core/reflect.h"

namespace brasslyn {

enum class PoolType : int {
    Piece = 0,
    Block = 50,
    MoneyBlock = 51,
    GoldCollect = 100,
    SmokeFx = 101,
    Explosion_2 = 102,
    Explosion_6 = 103,
    Cartouche = 104,
    CartoucheNormal = 105,
    CartoucheRpk = 106,
    CartoucheWrap = 107,
};

template <>
struct EnumNames<PoolType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<PoolType, const char*> kTable[] = {
        {PoolType::Piece, "Piece"},
        {PoolType::Block, "Block"},
        {PoolType::MoneyBlock, "MoneyBlock"},
        {PoolType::GoldCollect, "GoldCollect"},
        {PoolType::SmokeFx, "SmokeFx"},
        {PoolType::Explosion_2, "Explosion_2"},
        {PoolType::Explosion_6, "Explosion_6"},
        {PoolType::Cartouche, "Cartouche"},
        {PoolType::CartoucheNormal, "CartoucheNormal"},
        {PoolType::CartoucheRpk, "CartoucheRpk"},
        {PoolType::CartoucheWrap, "CartoucheWrap"},
    };
};

const char* PoolTypeName(PoolType type);

// Which component classes spawn which pool types from the kept pool table. The content check makes
// sure the table has a template for each type a component of the shipped content spawns. One line
// beside each class that spawns by type: BRASSLYN_SPAWNS_POOL_TYPE(GunShoot, Cartouche)
struct PoolTypeSpawner {
    const char* className;
    PoolType type;
};
std::vector<PoolTypeSpawner>& PoolTypeSpawners();

#define BRASSLYN_SPAWNS_POOL_TYPE(Class, Type)                \
    [[maybe_unused]] static const bool kSpawns##Class##Type = \
        (::brasslyn::PoolTypeSpawners().push_back({#Class, ::brasslyn::PoolType::Type}), true);

}  // namespace brasslyn
