#include "platform/desktop/curl_library.h"

#include "engine/core/shared_library.h"

namespace brasslyn {

namespace {

struct Loaded {
    CurlLibrary table{};
    std::string error;
    bool ok = false;
    Loaded() {
        SharedLibrary lib("libcurl.so.4");
        lib.Bind(table.globalInit, "curl_global_init");
        lib.Bind(table.url, "curl_url");
        lib.Bind(table.urlSet, "curl_url_set");
        lib.Bind(table.urlGet, "curl_url_get");
        lib.Bind(table.urlCleanup, "curl_url_cleanup");
        lib.Bind(table.free, "curl_free");
        lib.Bind(table.easyInit, "curl_easy_init");
        lib.Bind(table.easySetopt, "curl_easy_setopt");
        lib.Bind(table.easyPerform, "curl_easy_perform");
        lib.Bind(table.easyGetinfo, "curl_easy_getinfo");
        lib.Bind(table.easyStrerror, "curl_easy_strerror");
        lib.Bind(table.easyCleanup, "curl_easy_cleanup");
        lib.Bind(table.slistAppend, "curl_slist_append");
        lib.Bind(table.slistFreeAll, "curl_slist_free_all");
        ok = lib.ok();
        error = lib.error();
        if (ok && table.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            ok = false;
            error = "libcurl could not start";
        }
    }
};

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    static const Loaded loaded;  // opened once, on first use
    if (!loaded.ok && why) *why = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace brasslyn
