/*
 * Checks service addresses, runs one blocking transfer at a time through libcurl, and reads local
 * files under the same size limit. HttpTransfer passes the address through CheckServiceUrl before
 * it creates a handle, then sets the options, performs the transfer and turns the outcome into an
 * HttpResult. Callers must look at `ok` first: a failed transfer can leave part of a body behind,
 * with the reason in `error`.
 */
#include "platform/desktop/http.h"

#include <filesystem>
#include <fstream>

#include "platform/desktop/curl_library.h"

namespace brasslyn {

namespace {

// libcurl treats a return value other than the byte count as a write error. The chunk that would
// pass the limit is dropped whole, and earlier ones stay in the body.
size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > kMaxTransferBytes) return 0;  // stops the transfer
    body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;  // non-zero aborts
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8, written as four numbers
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

}  // namespace

// An empty result means the address is accepted. One without a scheme is refused as invalid,
// because no flag asks libcurl to guess it.
std::optional<std::string> CheckServiceUrl(const std::string& url, bool allowFile) {
    std::string why;
    const CurlLibrary* curl = CurlLibrary::Get(&why);
    if (!curl) return "the network library is missing: " + why;
    CURLU* parsed = curl->url();
    std::optional<std::string> problem;
    if (curl->urlSet(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "not a valid address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl->urlGet(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl->urlGet(parsed, CURLUPART_HOST, &host, 0);
        // A file address may have no host, which leaves the pointer null, and a std::string must
        // not be built from null. The copies also outlive the frees below.
        std::string s = scheme ? scheme : "", h = host ? host : "";
        if (s == "https") {
        } else if (s == "http") {
            if (!IsLoopbackHost(h)) problem = "plain http is only for a loopback address; use https";
        } else if (s == "file") {
            if (!allowFile) problem = "only https (or http to a loopback address)";
        } else {
            problem = "only https (or http to a loopback address)";
        }
        curl->free(scheme);
        curl->free(host);
    }
    curl->urlCleanup(parsed);
    return problem;
}

HttpResult HttpTransfer(const std::string& url, const std::optional<std::string>& postJson, bool allowFile,
                        long timeoutSeconds, const std::atomic<bool>* cancel) {
    HttpResult result;
    if (auto problem = CheckServiceUrl(url, allowFile)) {
        result.error = *problem;
        return result;
    }
    const CurlLibrary* lib = CurlLibrary::Get(nullptr);  // loaded by the check above
    CURL* curl = lib->easyInit();
    if (!curl) {
        result.error = "libcurl could not start";
        return result;
    }
    curl_slist* headers = nullptr;
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, allowFile ? "http,https,file" : "http,https");
    // A redirect leaves loopback for a server, so it must be https.
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for its timeouts, which matters when transfers run on a
    // worker thread.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, Append);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &result.body);
    // This stops a transfer whose size is announced up front; Append enforces the limit when it is
    // not.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxTransferBytes));
    if (cancel) {
        lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        lib->easySetopt(curl, CURLOPT_XFERINFODATA, cancel);
    }
    if (postJson) {
        headers = lib->slistAppend(headers, "Content-Type: application/json");
        lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl keeps this pointer without copying the text, so `postJson` must stay unchanged
        // until the transfer ends. The header list must live as long too.
        lib->easySetopt(curl, CURLOPT_POSTFIELDS, postJson->c_str());
        lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postJson->size()));
    }
    CURLcode rc = lib->easyPerform(curl);
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // To libcurl a 404 is a completed transfer, so the status is judged separately. A file
    // transfer has no status, and its 0 counts as success.
    if (rc != CURLE_OK) {
        result.error = lib->easyStrerror(rc);
    } else if (result.status != 0 && (result.status < 200 || result.status > 299)) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
    }
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
    return result;
}

HttpResult ReadLocalFile(const std::string& path) {
    HttpResult r;
    std::error_code ec;
    // Follows a link to its target; a device, a pipe or a folder is refused before it is opened.
    if (!std::filesystem::is_regular_file(path, ec)) {
        r.error = path + " is not a regular file";
        return r;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxTransferBytes) {
        r.error = path + " is larger than " + std::to_string(kMaxTransferBytes) + " bytes";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    // The buffer has one byte more than the limit: a file of exactly the limit passes, and filling
    // the extra byte proves that it is too long.
    r.body.resize(kMaxTransferBytes + 1);
    in.read(r.body.data(), static_cast<std::streamsize>(r.body.size()));
    r.body.resize(static_cast<size_t>(in.gcount()));
    if (r.body.size() > kMaxTransferBytes) {  // it grew while being read
        r.body.clear();
        r.error = path + " is larger than " + std::to_string(kMaxTransferBytes) + " bytes";
        return r;
    }
    // A file shorter than the buffer ends with both eof and fail set, which is normal. Fail
    // without eof means that the open or the read went wrong.
    if (in.bad() || (!in.eof() && in.fail())) {
        r.error = "cannot read " + path;
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace brasslyn
