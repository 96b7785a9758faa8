#pragma once
// Small blocking HTTP(S)/file transfers through libcurl (loaded when first needed), for worker
// threads only. The address is handed to libcurl as data, limited to the schemes the caller
// allows; nothing reaches a shell. Without libcurl every address is refused, saying why.
#include <atomic>
#include <optional>
#include <string>

namespace brasslyn {

// Replies and local files the desktop services read are at most this big.
inline constexpr size_t kMaxTransferBytes = 1 << 20;

struct HttpResult {
    bool ok = false;  // transfer finished and, for HTTP, the status was 2xx
    long status = 0;  // HTTP status; 0 for file:// or when nothing came back
    std::string body;
    std::string error;  // why it was not ok
};

// The services talk to servers over https only (their certificates are verified); plain http is
// allowed for a loopback address (localhost, 127.0.0.0/8, [::1]), which tests and local tools use.
// file:// only where allowFile. Nothing when the address may be used, else why not.
std::optional<std::string> CheckServiceUrl(const std::string& url, bool allowFile);

// GET (no postJson) or POST of a JSON body, after CheckServiceUrl. A transfer in progress stops
// soon after *cancel turns true.
HttpResult HttpTransfer(const std::string& url, const std::optional<std::string>& postJson, bool allowFile,
                        long timeoutSeconds, const std::atomic<bool>* cancel = nullptr);

// A local file as a reply: only a regular file, and only up to kMaxTransferBytes.
HttpResult ReadLocalFile(const std::string& path);

}  // namespace brasslyn
