/*
 * Fills one table of function pointers by looking up exported names in libnotify.so.4, and hands
 * callers that table through OpenTableOnce, so they call libnotify through its members.
 */
#include "platform/desktop/notify_library.h"

#include <string>

#include "engine/core/shared_library.h"

namespace brasslyn {

const NotifyLibrary* NotifyLibrary::Get(std::string* why) {
    return OpenTableOnce<NotifyLibrary>(
        "libnotify.so.4",
        [](SharedLibrary& lib, NotifyLibrary& table) {
            // The names are plain strings, so the compiler cannot notice one bound to the wrong
            // member.
            lib.Bind(table.init, "notify_init");
            lib.Bind(table.uninit, "notify_uninit");
            lib.Bind(table.notificationNew, "notify_notification_new");
            lib.Bind(table.setCategory, "notify_notification_set_category");
            lib.Bind(table.show, "notify_notification_show");
            lib.Bind(table.close, "notify_notification_close");
            // GObject and GLib come with libnotify; its handle finds them among its dependencies.
            lib.Bind(table.objectUnref, "g_object_unref");
            lib.Bind(table.errorFree, "g_error_free");
            return std::string();
        },
        why);
}

}  // namespace brasslyn
