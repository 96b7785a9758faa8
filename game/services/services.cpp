/*
 * Registers the two notification asset classes, whose headers have no source file.
 */
#include "engine/core/register.h"
#include "game/services/notification_config.h"
#include "game/services/reminder_texts.h"

namespace brasslyn {

BRASSLYN_REGISTER(NotificationConfig)
BRASSLYN_REGISTER(ReminderTexts)

}  // namespace brasslyn
