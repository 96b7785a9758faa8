#pragma once
#include <utility>

#include "engine/core/reflect.h"

namespace brasslyn {

// The customisable features of a handgun's look; none is "no part kind selected".
enum class GunDesignType : int {
    body = 0,
    reload = 1,  // slide
    pipe = 2,    // barrel
    clip = 3,    // magazine
    silencer = 4,
    aim = 5,  // sight
    light = 6,
    none = 7,
};

template <>
struct EnumNames<GunDesignType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<GunDesignType, const char*> kTable[] = {
        {GunDesignType::body, "body"},   {GunDesignType::reload, "reload"},     {GunDesignType::pipe, "pipe"},
        {GunDesignType::clip, "clip"},   {GunDesignType::silencer, "silencer"}, {GunDesignType::aim, "aim"},
        {GunDesignType::light, "light"}, {GunDesignType::none, "none"},
    };
};

}  // namespace brasslyn
