/*
 * Fills a table of libcurl function pointers from the shared library at run time and starts
 * libcurl as part of the same one-time load, so callers that get the table need no global
 * initialisation of their own.
 */
#include "platform/desktop/curl_library.h"

#include "engine/core/shared_library.h"

namespace brasslyn {

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    return OpenTableOnce<CurlLibrary>(
        "libcurl.so.4",
        [](SharedLibrary& lib, CurlLibrary& table) {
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
            // globalInit is itself one of the bound pointers, so it may be called only when the
            // binding succeeded.
            if (!lib.ok()) return std::string();
            // An empty string means the start succeeded; other text is the reason it failed.
            return table.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK ? std::string()
                                                                     : std::string("libcurl could not start");
        },
        why);
}

}  // namespace brasslyn
