#pragma once
// Schedules the reminder notifications. At the first launch in a calendar month it cancels whatever
// is still pending and schedules reminders for every remaining day of the month (the calendar is in
// notification_calendar.h); a later launch in the same month changes nothing. Opening the game from
// a reminder clears the tray.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/routine.h"
#include "game/base/mono_singleton.h"
#include "game/services/notification_calendar.h"
#include "game/services/notification_config.h"
#include "game/services/reminder_texts.h"

namespace brasslyn {

class NotificationManager : public ServiceSingleton<NotificationManager> {
    BRASSLYN_CLASS(NotificationManager, ServiceSingleton<NotificationManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("data", data);
        v("contents", contents);
        v("texts", texts);
        v("channelId", channelId);
        v("target12am", target12am);
        v("target9pm", target9pm);
        v("monthNoti", monthNoti);
        v("yearNoti", yearNoti);
    }

    void Start() override;
    void OnInitChannelNoti();
    void I_OnInit();
    void ScheduleNotification();
    Routine NotificationSchedule();
    static bool CheckWeekend(const LocalDateTime& date) { return brasslyn::CheckWeekend(date); }
    void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
    void SetUpNotiWeekend(const std::vector<NotiDataConfig>& list, bool isNexMonth);
    LocalDateTime FireTime(int hourTarget, bool isNexMonth) const;
    void ScheduleNotiSaveData();
    void SendNotification(NotiType type, const LocalDateTime& fireTime);
    void SendNotification(const std::string& title, const std::string& body,
                          const LocalDateTime& deliveryTime, std::optional<int> badgeNumber, bool reschedule,
                          const std::string& channelId, const std::string& smallIcon,
                          const std::string& largeIcon);
    void CancelPendingNotificationItem(int id);

    AssetRef<NotificationConfig> data;
    // The reminder texts; when the layout sets none they come from `texts`.
    std::vector<std::string> contents;
    AssetRef<ReminderTexts> texts;
    bool isInited = false;
    std::string channelId = "default_channel";  // for a notification that names no channel
    int monthNoti = 0;
    int yearNoti = 0;
    int target12am = 12;
    int target9pm = 21;
    int currentDay = 1, currentMonth = 1, currentYear = 1970;
    LocalDateTime dateValue;  // the day being scheduled

  protected:
    void OnFirstAwake() override;

  private:
    LocalDateTime Now() const;
};

}  // namespace brasslyn
