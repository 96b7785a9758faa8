#pragma once
// libnotify, loaded at the first reminder that is shown (with GLib, GIO and gdk-pixbuf behind it,
// about a dozen libraries the start of the game does not need). The header is used for the types
// and the signatures only: nothing links against the library.
#include <libnotify/notify.h>

#include <string>

namespace brasslyn {

struct NotifyLibrary {
    decltype(&::notify_init) init;
    decltype(&::notify_uninit) uninit;
    decltype(&::notify_notification_new) notificationNew;
    decltype(&::notify_notification_set_category) setCategory;
    decltype(&::notify_notification_show) show;
    decltype(&::notify_notification_close) close;
    decltype(&::g_object_unref) objectUnref;
    decltype(&::g_error_free) errorFree;

    // The table, loaded on the first call (thread-safe); nullptr when the library is missing, and
    // then *why says so in words for the log.
    static const NotifyLibrary* Get(std::string* why);
};

}  // namespace brasslyn
