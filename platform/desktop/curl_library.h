#pragma once
// libcurl, loaded at the first address checked or transfer made (with its TLS, SSH, LDAP and
// Kerberos chain, some thirty libraries the start of the game does not need). The header is used
// for the types and the signatures only: nothing links against the library.
#include <curl/curl.h>

#include <string>

namespace brasslyn {

struct CurlLibrary {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_free) free;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;

    // The table, loaded and globally initialised on the first call (thread-safe); nullptr when the
    // library is missing, and then *why says so in words for the log.
    static const CurlLibrary* Get(std::string* why);
};

}  // namespace brasslyn
