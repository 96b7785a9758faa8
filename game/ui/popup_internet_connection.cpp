/*
 * Shows the offline notice and polls the network each update until it can hide itself. OnShow arms
 * the polling through isShow, and OnHide disarms it and retries the ads before the object is
 * switched off.
 */
#include "game/ui/popup_internet_connection.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "game/services/ads_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupInternetConnection)

void PopupInternetConnection::Awake() {
    if (btnOk) btnOk->onClick.AddListener([this] { OnBtnOkClicked(); });
}

namespace {
void TraceShown(Component& c, bool shown) {
    c.world().trace().Emit("popup", [&](auto& j) {
        j["name"] = "PopupInternetConnection";
        j["shown"] = shown;
    });
}
}  // namespace

void PopupInternetConnection::OnShow() {
    gameObject().SetActive(true);
    isShow = true;
    TraceShown(*this, true);
}

void PopupInternetConnection::Update() {
    if (!isShow) return;
    // Without a reachability service the popup stays up until something else calls OnHide.
    Reachability* net = Platform(world()).reachability;
    if (net && net->Status() != NetworkReachability::NotReachable) OnHide();
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    if (AdsManager* ads = AdsManager::instance(world())) ads->TryInitAndRequestAd();
    gameObject().SetActive(false);
    TraceShown(*this, false);
}

void PopupInternetConnection::OnBtnOkClicked() {
    try {
        // Opening the settings does not close the popup; that waits for the network. A failure is
        // logged and the popup stays usable.
        if (WifiSettings* wifi = Platform(world()).wifiSettings) wifi->Open();
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}

}  // namespace brasslyn
