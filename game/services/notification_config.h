#pragma once
// The authored notification configuration (content/data/notifications/NotificationConfig.json): one
// record per reminder kind with the channel it is posted to and its icons.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "game/services/noti_type.h"

namespace brasslyn {

struct NotiData {
    std::string channelID;
    std::string channelName;
    std::string channelDes;
    // Channel options the service keeps at its own defaults.
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> virationPattern;
    int explicitID = 0;
    // Not posted: the title is the product name and the text comes from the manager's list.
    std::string title;
    std::string content;
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;

    template <class V>
    void Reflect(V& v) {
        v("channelID", channelID);
        v("channelName", channelName);
        v("channelDes", channelDes);
        v("canShowBadge", canShowBadge);
        v("canBypassDnd", canBypassDnd);
        v("enableLights", enableLights);
        v("enableVibration", enableVibration);
        v("virationPattern", virationPattern);
        v("explicitID", explicitID);
        v("title", title);
        v("content", content);
        v("group", group);
        v("smallIconName", smallIconName);
        v("largeIconName", largeIconName);
        v("notiType", notiType);
    }
};

class NotificationConfig : public DataAsset {
    BRASSLYN_CLASS(NotificationConfig, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("dataList", dataList);
    }

    std::vector<NotiData> dataList;

    // The first record of that kind, or nullptr.
    const NotiData* FindByType(NotiType type) const {
        for (const NotiData& d : dataList)
            if (d.notiType == type) return &d;
        return nullptr;
    }
};

}  // namespace brasslyn
