/*
 * Plans a month of local reminders and hands them one by one to the platform's notification
 * service. The first awake fixes the planner's date, Start sets up the channels and compares that
 * date with the month in the preferences, and a new month starts the scheduling routine. The
 * routine walks the days through dateValue, which FireTime reads back, and each reminder takes its
 * channel and icons from the config record of its kind. Without a notification service the calls
 * to it are skipped.
 */
#include "game/services/notification_manager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/register.h"
#include "engine/persist/storage.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(NotificationManager)

namespace {

constexpr const char* kProductName = "Brasslyn";

}  // namespace

LocalDateTime NotificationManager::Now() const {
    return Platform(world()).clock->LocalNow();
}

// Runs before Start, which needs the date captured here: the month check and the day loop both use
// these fields, not a fresh clock reading.
void NotificationManager::OnFirstAwake() {
    LocalDateTime today = Now();
    currentDay = today.day;
    currentMonth = today.month;
    currentYear = today.year;
    if (contents.empty() && texts) contents = texts->contents;
}

void NotificationManager::Start() {
    // A copy that is not the registered instance stops here, so the month is not planned twice.
    if (instance(world()) != this) return;
    if (!isInited) OnInitChannelNoti();
    I_OnInit();
}

void NotificationManager::OnInitChannelNoti() {
    Notifications* service = Platform(world()).notifications;
    // isInited stays false without a service, so ScheduleNotification tries the channels again.
    // Without data the service is still initialized, with an empty channel list.
    if (!service) return;
    std::vector<NotificationChannel> channels;
    if (data)
        for (const NotiData& d : data->dataList)
            channels.push_back({d.channelID, d.channelName, d.channelDes});
    service->Initialize(channels);
    isInited = true;
}

void NotificationManager::I_OnInit() {
    Preferences& prefs = Storage::Of(world()).prefs();
    monthNoti = prefs.GetInt("monthNoti", 0);
    // The key must match the one in ScheduleNotiSaveData. Under another key the year would read as
    // 0, and the month would be scheduled again at the next launch.
    yearNoti = prefs.GetInt("YeahNoti", 0);
    LocalDateTime today{currentYear, currentMonth, currentDay};
    if (NeedsMonthlySchedule(today, monthNoti, yearNoti)) ScheduleNotification();
    Notifications* service = Platform(world()).notifications;
    if (service && service->OpenedFromNotification()) service->ClearTray();
}

void NotificationManager::ScheduleNotification() {
    if (!isInited) OnInitChannelNoti();
    StartCoroutine(NotificationSchedule());
}

Routine NotificationManager::NotificationSchedule() {
    // Pending reminders go first; otherwise those left from an earlier plan would fire beside the
    // new ones.
    if (Notifications* service = Platform(world()).notifications) service->CancelAll();
    LocalDateTime now = Now();
    const int n = DaysInMonth(currentYear, currentMonth);
    monthNoti = currentMonth;
    yearNoti = currentYear;
    // The month is recorded before the loop and whatever the loop manages to post, so a later
    // launch in this month does not plan again.
    ScheduleNotiSaveData();
    for (int d = currentDay; d <= n; ++d) {
        // Must be set before any send below, since FireTime takes the target day from dateValue.
        dateValue = {currentYear, currentMonth, d};
        bool today = d == currentDay;
        if (CheckWeekend(dateValue)) {
            Debug::LogError("===date: {}", DayOfWeekName(dateValue.Weekday()));
            // Only today's list is cut by the hour; a later weekend day gets all four slots.
            SetUpNotiWeekend(WeekendSlots(today, now.hour), false);
        } else if (!today || now.hour <= 11) {
            // On a weekday at 11:59 both reminders are still ahead. From 12:00 to 20:59 only the
            // evening one is posted, and from 21:00 nothing is. The limits 11 and 20 sit one below
            // the default targets 12 and 21, so they belong together.
            SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
        } else if (now.hour <= 20) {
            SendNotification(NotiType::DAILY_9_PM, FireTime(target9pm, false));
        }
    }
    // The whole plan is posted before this suspension; the co_await also makes the function a
    // coroutine that StartCoroutine can take.
    co_await NextFrame{};
}

// NONE as type12 leaves out the noon reminder; type9 has no such switch.
void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
    if (type12 != NotiType::NONE) SendNotification(type12, FireTime(target12am, isNexMonth));
    SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& list, bool isNexMonth) {
    for (const NotiDataConfig& slot : list) SendNotification(slot.type, FireTime(slot.time, isNexMonth));
}

LocalDateTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
    return brasslyn::FireTime(Now(), currentDay, dateValue.day, hourTarget, isNexMonth);
}

void NotificationManager::ScheduleNotiSaveData() {
    Preferences& prefs = Storage::Of(world()).prefs();
    prefs.SetInt("monthNoti", monthNoti);
    prefs.SetInt("YeahNoti", yearNoti);
}

void NotificationManager::SendNotification(NotiType type, const LocalDateTime& fireTime) {
    // Exceptions end here, so one reminder that fails is logged and the day loop goes on. A kind
    // without a config record is dropped silently, while an empty text list is logged as an error.
    try {
        const NotiData* record = data ? data->FindByType(type) : nullptr;
        if (!record) return;
        if (contents.empty()) throw std::runtime_error("no reminder texts to pick from");
        const std::string& body =
            contents[static_cast<size_t>(world().RandomRange(0, static_cast<int>(contents.size())))];
        SendNotification(kProductName, body, fireTime, std::nullopt, false, record->channelID,
                         record->smallIconName, record->largeIconName);
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           const LocalDateTime& deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& channel,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    Notifications* service = Platform(world()).notifications;
    if (!service) return;
    LocalNotification n;
    n.title = title;
    n.body = body;
    // A record with an empty channelID falls back to the component's own channel.
    n.channelId = channel.empty() ? channelId : channel;
    n.deliveryTime = deliveryTime;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    if (badgeNumber) n.badgeNumber = badgeNumber;
    service->Schedule(n);
}

void NotificationManager::CancelPendingNotificationItem(int id) {
    if (Notifications* service = Platform(world()).notifications) service->Cancel(id);
}

}  // namespace brasslyn
