#include "engine/core/register.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/notification_config.h"
#include "game/services/reminder_texts.h"
#include "game/services/remote_config_control.h"

namespace brasslyn {

BRASSLYN_REGISTER(RemoteConfigControl)
BRASSLYN_REGISTER(AppOpenAdManager)
BRASSLYN_REGISTER(NotificationConfig)
BRASSLYN_REGISTER(ReminderTexts)

}  // namespace brasslyn
