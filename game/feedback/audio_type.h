/*
 * Numbers the sounds that the effect table and the audio manager are keyed by, and pairs each
 * number with its text name. AudioAsset walks the name table at compile time to size its flat clip
 * array, so the enum and the table must stay in step. A new highest value left out of the table
 * would fall beyond that array.
 */
#pragma once
#include <utility>

#include "engine/core/reflect.h"

namespace brasslyn {

// The game's named sounds. There is no value 0.
enum class AudioType : int32_t {
    BG_MUSIC = 1,
    LOSE = 2,
    WIN = 3,
    CLICK = 4,
    ADS = 5,
    Hit = 6,
    Drop = 7,
    RemoveClip = 8,
    AddClip = 9,
    Silencer = 10,
    Empty = 11,
    ReloadOut = 12,
    ReloadIn = 13,
    BoxOpen = 14,
    BoxClose = 15,
    BulletLine = 16,
    Open = 17,
    Close = 18,
};

template <>
struct EnumNames<AudioType> {
    static constexpr bool kDefined = true;
    // The highest value here is 18, so kClipSlots comes to 19 and slot 0 belongs to no sound.
    static constexpr std::pair<AudioType, const char*> kTable[] = {
        {AudioType::BG_MUSIC, "BG_MUSIC"}, {AudioType::LOSE, "LOSE"},
        {AudioType::WIN, "WIN"},           {AudioType::CLICK, "CLICK"},
        {AudioType::ADS, "ADS"},           {AudioType::Hit, "Hit"},
        {AudioType::Drop, "Drop"},         {AudioType::RemoveClip, "RemoveClip"},
        {AudioType::AddClip, "AddClip"},   {AudioType::Silencer, "Silencer"},
        {AudioType::Empty, "Empty"},       {AudioType::ReloadOut, "ReloadOut"},
        {AudioType::ReloadIn, "ReloadIn"}, {AudioType::BoxOpen, "BoxOpen"},
        {AudioType::BoxClose, "BoxClose"}, {AudioType::BulletLine, "BulletLine"},
        {AudioType::Open, "Open"},         {AudioType::Close, "Close"},
    };
};

}  // namespace brasslyn
