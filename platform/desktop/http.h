#pragma once
// Small blocking HTTP(S)/file transfers through libcurl, for worker threads only. The address is
// handed to libcurl as data, limited to the schemes the caller allows; nothing reaches a shell.
#include <optional>
#include <string>

namespace brasslyn {

struct HttpResult {
    bool ok = false;  // transfer finished and, for HTTP, the status was 2xx
    long status = 0;  // HTTP status; 0 for file:// or when nothing came back
    std::string body;
    std::string error;  // why it was not ok
};

// GET (no postJson) or POST of a JSON body. protocols: "http,https" or "http,https,file".
HttpResult HttpTransfer(const std::string& url, const std::optional<std::string>& postJson,
                        const char* protocols, long timeoutSeconds);

}  // namespace brasslyn
