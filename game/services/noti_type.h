#pragma once
// The kinds of local reminder. The monthly schedule posts DAILY_12_AM (noon), DAILY_9_PM and the
// four weekend slots; the others are kept for content that names them.
#include "engine/core/reflect.h"

namespace brasslyn {

enum class NotiType {
    NONE = 0,
    DAILY_12_AM = 1,
    DAILY_9_PM = 2,
    DAILY_RW_AVAILABLE_12 = 3,
    DAILY_RW_AVAILABLE_9 = 4,
    OFFLINE_3_DAY = 5,
    STAGE_REQUIRE_12 = 6,
    STAGE_REQUIRE_9 = 7,
    WEEKEND_11AM = 8,
    WEEKEND_15PM = 9,
    WEEKEND_19PM = 10,
    WEEKEND_22PM = 11,
};

template <>
struct EnumNames<NotiType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<NotiType, const char*> kTable[] = {
        {NotiType::NONE, "NONE"},
        {NotiType::DAILY_12_AM, "DAILY_12_AM"},
        {NotiType::DAILY_9_PM, "DAILY_9_PM"},
        {NotiType::DAILY_RW_AVAILABLE_12, "DAILY_RW_AVAILABLE_12"},
        {NotiType::DAILY_RW_AVAILABLE_9, "DAILY_RW_AVAILABLE_9"},
        {NotiType::OFFLINE_3_DAY, "OFFLINE_3_DAY"},
        {NotiType::STAGE_REQUIRE_12, "STAGE_REQUIRE_12"},
        {NotiType::STAGE_REQUIRE_9, "STAGE_REQUIRE_9"},
        {NotiType::WEEKEND_11AM, "WEEKEND_11AM"},
        {NotiType::WEEKEND_15PM, "WEEKEND_15PM"},
        {NotiType::WEEKEND_19PM, "WEEKEND_19PM"},
        {NotiType::WEEKEND_22PM, "WEEKEND_22PM"},
    };
};

}  // namespace brasslyn
