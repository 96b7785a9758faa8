#pragma once
// Local notifications: channels, scheduled reminders, cancelling and the tray.
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace brasslyn {

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    std::string title, body;
    std::string channelId;  // the group, in the wrapper's words
    LocalDateTime deliveryTime;
    std::string smallIcon, largeIcon;
    std::optional<int> badgeNumber;
};

struct PendingNotification {
    int id = 0;
    LocalNotification notification;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // The id of the scheduled notification, or 0 when it could not be scheduled (logged).
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // True when this launch came from the user tapping one of our notifications.
    virtual bool OpenedFromNotification() const = 0;
    // Removes every notification of ours shown in the tray.
    virtual void ClearTray() = 0;
    // In delivery order.
    virtual std::vector<PendingNotification> Pending() const = 0;
};

}  // namespace brasslyn
