#pragma once
// The customisable features of a handgun, as the look editor and the part-type buttons name them.
#include <utility>

#include "engine/core/reflect.h"

namespace brasslyn {

enum class GunDesignType {
    body = 0,
    reload = 1,
    pipe = 2,
    clip = 3,
    silencer = 4,
    aim = 5,
    light = 6,
    none = 7
};

template <>
struct EnumNames<GunDesignType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<GunDesignType, const char*> kTable[] = {
        {GunDesignType::body, "body"},   {GunDesignType::reload, "reload"},     {GunDesignType::pipe, "pipe"},
        {GunDesignType::clip, "clip"},   {GunDesignType::silencer, "silencer"}, {GunDesignType::aim, "aim"},
        {GunDesignType::light, "light"}, {GunDesignType::none, "none"}};
};

}  // namespace brasslyn
