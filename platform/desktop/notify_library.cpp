#include "platform/desktop/notify_library.h"

#include <string>

#include "engine/core/shared_library.h"

namespace brasslyn {

namespace {

struct Loaded {
    NotifyLibrary table{};
    std::string error;
    bool ok = false;
    Loaded() {
        SharedLibrary lib("libnotify.so.4");
        lib.Bind(table.init, "notify_init");
        lib.Bind(table.uninit, "notify_uninit");
        lib.Bind(table.notificationNew, "notify_notification_new");
        lib.Bind(table.setCategory, "notify_notification_set_category");
        lib.Bind(table.show, "notify_notification_show");
        lib.Bind(table.close, "notify_notification_close");
        // GObject and GLib come with libnotify; its handle finds them among its dependencies.
        lib.Bind(table.objectUnref, "g_object_unref");
        lib.Bind(table.errorFree, "g_error_free");
        ok = lib.ok();
        error = lib.error();
    }
};

}  // namespace

const NotifyLibrary* NotifyLibrary::Get(std::string* why) {
    static const Loaded loaded;  // opened once, on first use
    if (!loaded.ok && why) *why = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace brasslyn
